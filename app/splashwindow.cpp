/*
 * Builds two small fixed windows and draws a bird logo in code, so no image file is needed. Both
 * constructors fix the size first and centre last, because centring reads the final width and
 * height. Their showNow() paints at once, so the caller can carry on with long work without
 * returning to the event loop. During that work step() moves the bar, either called directly or
 * through the callback from progress().
 */
#include "app/splashwindow.h"

#include "ui/dialogs.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace kotori::app {

namespace {

// Uses the available area, which leaves out taskbars. With no primary screen the window stays
// where it is.
void centre(QWidget* w) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
  }
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSplash"));
  setWindowTitle(ui::kAppTitle);
  // 15 twips make a pixel here: 8235 / 15 = 549 and 4710 / 15 = 314.
  setFixedSize(549, 314);  // 8235 x 4710 twips
  setAutoFillBackground(true);

  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Box | QFrame::Raised);
  frame->setLineWidth(2);

  imgLogo = new QLabel(frame);
  imgLogo->setPixmap(logo(180));
  imgLogo->setFixedSize(190, 190);
  imgLogo->setAlignment(Qt::AlignCenter);

  lblProductName = new QLabel(ui::kAppTitle, frame);
  QFont name;
  name.setFamilies({QStringLiteral("HGSｺﾞｼｯｸE"), QStringLiteral("Noto Sans CJK JP")});
  name.setPointSizeF(32.25);
  name.setBold(true);
  name.setItalic(true);
  lblProductName->setFont(name);

  lblVersion = new QLabel(kProductVersion, frame);
  QFont version;
  version.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Nimbus Roman"), QStringLiteral("serif")});
  version.setPointSizeF(12);
  version.setBold(true);
  version.setItalic(true);
  lblVersion->setFont(version);
  lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* text = new QVBoxLayout;
  text->addStretch(2);
  text->addWidget(lblProductName);
  text->addStretch(1);
  text->addWidget(lblVersion);
  text->addStretch(2);
  auto* inner = new QHBoxLayout(frame);
  inner->setContentsMargins(20, 16, 24, 16);
  inner->addWidget(imgLogo);
  inner->addSpacing(16);
  inner->addLayout(text, 1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 8, 8, 8);
  outer->addWidget(frame);
  centre(this);
}

// repaint() draws immediately instead of queuing an update, and processEvents() handles the window
// system's pending show events.
void SplashWindow::showNow() {
  show();
  raise();
  repaint();
  QApplication::processEvents();
}

QPixmap SplashWindow::logo(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // All coordinates below are on a 100 by 100 grid. Size 180 scales by 1.8, pen widths included,
  // so the 1.5 outline becomes 2.7 pixels. Later shapes cover earlier ones, so the drawing order
  // matters.
  p.scale(size / 100.0, size / 100.0);
  // An open notebook under a small round bird.
  p.setPen(QPen(QColor(120, 90, 60), 1.5));
  p.setBrush(QColor(250, 245, 230));
  p.drawPolygon(QPolygonF({QPointF(8, 70), QPointF(50, 78), QPointF(50, 96), QPointF(8, 88)}));
  // The right page mirrors the left about x = 50.
  p.drawPolygon(QPolygonF({QPointF(92, 70), QPointF(50, 78), QPointF(50, 96), QPointF(92, 88)}));
  // Body and head.
  p.setPen(QPen(QColor(60, 90, 140), 1.5));
  p.setBrush(QColor(120, 170, 220));
  p.drawEllipse(QRectF(22, 34, 52, 40));
  p.drawEllipse(QRectF(52, 18, 30, 30));
  // Breast.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 220, 170));
  p.drawEllipse(QRectF(46, 44, 24, 26));
  // Wing.
  p.setBrush(QColor(70, 110, 170));
  QPainterPath wing;
  wing.moveTo(28, 48);
  wing.quadTo(44, 40, 56, 56);
  wing.quadTo(40, 66, 26, 60);
  wing.closeSubpath();
  p.drawPath(wing);
  // Tail.
  QPainterPath tail;
  tail.moveTo(26, 56);
  tail.lineTo(6, 46);
  tail.lineTo(10, 58);
  tail.closeSubpath();
  // Still filled with the wing's brush and without an outline.
  p.drawPath(tail);
  // Beak and eye.
  p.setBrush(QColor(240, 160, 40));
  p.drawPolygon(QPolygonF({QPointF(81, 30), QPointF(92, 34), QPointF(81, 37)}));
  p.setBrush(QColor(30, 30, 30));
  p.drawEllipse(QRectF(69, 27, 5, 5));
  // Feet on the page.
  p.setPen(QPen(QColor(240, 160, 40), 2));
  p.drawLine(QPointF(44, 73), QPointF(43, 79));
  p.drawLine(QPointF(54, 73), QPointF(55, 79));
  return pm;
}

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmPG"));
  setWindowTitle(QStringLiteral("シフト表作成"));
  Label1 = new QLabel(QStringLiteral("シフト表作成中"), this);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  auto* all = new QVBoxLayout(this);
  all->addWidget(Label1);
  all->addWidget(ProgressBar1);
  // The height is asked for only after both widgets are in the layout, so it fits them.
  setFixedSize(320, sizeHint().height());
  centre(this);
}

void ProgressWindow::showNow() {
  show();
  raise();
  repaint();
  QApplication::processEvents();
}

// i counts from 0, so with n = 3 the bar shows 33, 66 and 100. An n of zero or less leaves it
// unchanged and avoids the division.
void ProgressWindow::step(int i, int n) {
  if (n <= 0) return;
  // Widened before multiplying, so a large i cannot overflow int.
  const long long v = (static_cast<long long>(i) + 1) * 100 / n;
  ProgressBar1->setValue(static_cast<int>(std::clamp<long long>(v, 0, 100)));
  ProgressBar1->repaint();
  // Clicks and keys stay queued, so the user cannot start something else in the middle of the
  // work.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::function<void(int, int)> ProgressWindow::progress() {
  // The callback holds a bare pointer to this window, which must outlive it.
  return [this](int i, int n) { step(i, n); };
}

}  // namespace kotori::app
