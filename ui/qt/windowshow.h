#pragma once
// Every window opens inside the room its screen gives (the screen less its
// taskbar). A window that fits keeps its own size and layout and is only
// moved inside; one whose frame would be larger gets its content in a
// scroll area, the window taking at most the room there is, so that every
// control can still be scrolled to and clicked, and the control that takes
// the focus (by Tab or as the program moves it) is scrolled into sight. No
// window's minimum size is larger than that room.
//
// And every text box shows the start of a text the program put into it
// (a long address its beginning, not its last characters).
//
// The program installs one WindowShow on the application; every main window
// and dialog passes through it as it is shown.
#include <QMargins>
#include <QObject>
#include <QRect>

#include <optional>

class QScrollArea;
class QWidget;

namespace kotori::ui {

// Fits window (a top-level widget) into available, in screen coordinates.
// frame is the room its frame takes around it. Whether its content scrolls
// is settled by the first call; later ones only keep it inside.
void fitIntoScreen(QWidget* window, const QRect& available, const QMargins& frame);

// The scroll area fitIntoScreen put the window's content into; null while
// the window fits as it is.
QScrollArea* screenFitScrollArea(const QWidget* window);

// The text boxes of window show the start of their texts: the cursor at 0
// now, and again whenever the program (not the user) sets a box's text while
// it has no focus.
void showTextStarts(QWidget* window);

class WindowShow : public QObject {
 public:
  // available: the room to fit into instead of each window's screen's
  // available geometry; frame: the frame around every window instead of the
  // one the window manager draws (for tests).
  explicit WindowShow(QObject* parent = nullptr, std::optional<QRect> available = std::nullopt,
                      std::optional<QMargins> frame = std::nullopt);

  // Installs one WindowShow on the running application.
  static void install();

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QRect availableFor(const QWidget* window) const;
  // last: no frame is to come any more.
  void fit(QWidget* window, bool last);
  void keepTitleBarOnScreen(QWidget* window);

  std::optional<QRect> available_;
  std::optional<QMargins> frame_;
  bool fitting_ = false;
};

}  // namespace kotori::ui
