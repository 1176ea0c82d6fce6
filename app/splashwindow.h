#pragma once
// ことり帳 (the splash) and シフト表作成 (the progress window).
// The splash window shown while the program starts, and the progress window
// shown while employees are added to a month.
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;

namespace kotori::app {

// A fixed window without title buttons, centred on the screen, 549 by 314
// pixels: a frame with the logo on the left, the product name and the
// version.
class SplashWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SplashWindow(QWidget* parent = nullptr);

  // Shows the window without waiting and draws it at once.
  void showNow();

  QLabel* imgLogo = nullptr;
  QLabel* lblProductName = nullptr;
  QLabel* lblVersion = nullptr;

  // The little bird of the logo, drawn for the given size.
  static QPixmap logo(int size);
};

inline const QString kProductVersion = QStringLiteral("Ver.11.1.5");

// A small fixed window without title buttons: "シフト表作成中" over a progress
// bar from 0 to 100. Shown without waiting; step(i, n) after employee i of n.
class ProgressWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressWindow(QWidget* parent = nullptr);

  void showNow();
  // ProgressBar1 = (i + 1) / n x 100, drawn at once.
  void step(int i, int n);
  // step() as a callback for work that knows nothing of windows.
  std::function<void(int, int)> progress();

  QLabel* Label1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
};

}  // namespace kotori::app
