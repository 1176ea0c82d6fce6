#pragma once
// The Japanese Gothic face of the program's windows, with the faces that
// stand in for it where it is not installed.
#include <QFont>
#include <QStringList>

namespace kotori::ui {

// Of faces in their order of preference, those the font database holds (all
// of them when it holds none). Qt takes the first installed face of a list
// either way, and the others as stand-ins for the characters it lacks; but
// asked for a face that is not installed it first asks fontconfig for that
// face's stand-ins, and given stand-ins it asks fontconfig for those of the
// chosen face too, once for each style and script it draws, which costs more
// than the window's own texts. The database's families are read once (again
// after addedFaces()); without a QGuiApplication the list stays as it is.
QStringList installedFaces(const QStringList& faces);
// To be called after a face is added to the font database.
void addedFaces();

QFont gothicFont(double pointSize, bool bold = false);

}  // namespace kotori::ui
