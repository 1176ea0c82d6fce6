#pragma once
// Whether a window shows all of its texts: each caption, label and button
// text within its widget at the widget's font (a word-wrapped label by the
// height its text needs for the width), each grid heading within its cell,
// no text widget covered by a sibling, and no box cut by its frame. Windows keep the sizes of their forms; where a Japanese face
// needs more room than a form gave a wrapped note, giveRoomBelow makes it.
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace kotori::ui {

// One line for each text of window's visible widgets that does not fit:
// "Label3 「集計期間を…」: needs 48 px high, has 32". Grids count with their
// heading cells; a box or text that reaches out of the frame it stands in
// is cut by it.
QStringList unfittedTexts(QWidget* window);

// The same for every page of every tab bar of window (each bar's pages in
// turn, the others as they stand), each line led by the page's caption; the
// bars are left on the pages they showed.
QStringList unfittedTextsOnEveryPage(QWidget* window);

// Grows the word-wrapped label to the height its text needs for its width,
// its ancestors up to the window by as much, and moves every widget placed
// below it in those ancestors down by as much (a fixed-size window grows
// too). Nothing changes when the text already fits.
void giveRoomBelow(QLabel* label);

// Sizes a window laid out with word-wrapped labels to the height its layout
// needs at its preferred width, and keeps it from being made lower. Qt's own
// default size stops at two thirds of the screen and, with such labels, sets
// no minimum height: the layout is then squeezed and a note lies over the
// grid above it.
void fitToLayout(QWidget* window);

}  // namespace kotori::ui
