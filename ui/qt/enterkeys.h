#pragma once
// Enter in a dialog acts only where the window itself says so. Qt makes the
// first auto-default push button of a QDialog its default and presses it on
// Enter in any box (so Enter in a data box would insert, save or turn the
// month); the windows of this program have no such default. A button that
// has the focus still answers Enter, as buttons do.
//
//   noDefaultButton(this);                 // in the dialog's constructor
//   noDefaultButton(this, okButton);       // a window whose OK is Enter's
//
// Buttons added later are caught when the dialog is shown; buttons added
// while it is shown, by calling noDefaultButton again (the first call's
// `keep` stays).
class QDialog;
class QPushButton;

namespace kotori::ui {

void noDefaultButton(QDialog* dialog, QPushButton* keep = nullptr);

}  // namespace kotori::ui
