#pragma once
// A window's or a panel's back colour, painted rather than set by a style
// sheet. Under a style sheet every control inside the widget is drawn
// through the sheet's rules, and a control created inside a frame, a group
// box or a container widget there no longer takes its parent's font: it
// shows the application's default face instead of the window's bold Gothic.
#include <QColor>

class QWidget;

namespace kotori::ui {

// Fills the widget with the colour each time it is painted, before the widget
// draws itself (its frame, its caption); its children keep their own looks,
// fonts and palettes. The widget's own palette is left as it is.
void paintBackColour(QWidget* widget, const QColor& colour);

}  // namespace kotori::ui
