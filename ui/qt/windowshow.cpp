#include "ui/qt/windowshow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QList>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace kotori::ui {

namespace {

const char* const kScrollArea = "screenFitScrollArea";

// The frame a window manager last put around a window: the guess for a
// window not yet mapped, whose own frame is not known.
QMargins& lastFrame() {
  // Before any is known, a title bar and thin borders as window managers
  // usually draw them (none where nothing draws frames).
  static QMargins m = QGuiApplication::platformName() == QLatin1String("offscreen") ||
                              QGuiApplication::platformName() == QLatin1String("minimal")
                          ? QMargins()
                          : QMargins(4, 30, 4, 4);
  return m;
}

QMargins frameOf(const QWidget* window) {
  const QRect f = window->frameGeometry();
  const QRect g = window->geometry();
  const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
  if (!m.isNull()) lastFrame() = m;
  return m.isNull() ? lastFrame() : m;
}

QScrollArea* newScrollArea(QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QString::fromLatin1(kScrollArea));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // The window's own back (a colour it paints) shows through.
  scroll->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

// The controls Tab stops at inside window, in the order of its focus chain;
// a control inside another (the box of a combo box) goes with that one.
QList<QWidget*> tabStops(QWidget* window) {
  QList<QWidget*> stops;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || w->isWindow() || !window->isAncestorOf(w)) continue;
    if (std::none_of(stops.cbegin(), stops.cend(), [w](const QWidget* s) { return s == w || s->isAncestorOf(w); }))
      stops << w;
  }
  return stops;
}

// Moves the window's content into a scroll area: a main window's central
// widget, or a dialog's layout and child widgets, which keep their places,
// their Tab order and the control the window opens on (moving a widget
// clears both).
QScrollArea* wrapContent(QWidget* window) {
  QWidget* const focus = window->focusWidget();
  const QList<QWidget*> stops = tabStops(window);
  const auto keepFocus = [&] {
    for (qsizetype i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
    if (focus) focus->setFocus();
  };
  if (auto* main = qobject_cast<QMainWindow*>(window)) {
    QWidget* central = main->centralWidget();
    if (!central) return nullptr;
    const QSize size = central->size();
    central->setMinimumSize(central->layout() ? central->minimumSizeHint().expandedTo(central->minimumSize()) : size);
    main->takeCentralWidget();
    QScrollArea* scroll = newScrollArea(main);
    const bool filled = central->autoFillBackground();
    scroll->setWidget(central);
    central->setAutoFillBackground(filled);  // setWidget fills it
    main->setCentralWidget(scroll);
    central->show();
    keepFocus();
    return scroll;
  }
  const QSize size = window->size();
  QLayout* layout = window->layout();
  auto* content = new QWidget;
  const QList<QWidget*> children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  if (layout) content->setLayout(layout);  // taken off the window, with its settings
  for (QWidget* child : children) {
    if (child->isWindow()) continue;
    const bool hidden = child->isHidden();
    const QRect geometry = child->geometry();
    child->setParent(content);
    child->setGeometry(geometry);
    child->setVisible(!hidden);
  }
  // Laid out, the content takes what room there is but never less than it
  // needs; placed by hand, it keeps the size it was placed for.
  content->setMinimumSize(layout ? window->minimumSize().expandedTo(layout->totalMinimumSize()) : size);
  content->resize(size);
  QScrollArea* scroll = newScrollArea(window);
  scroll->setWidget(content);
  content->setAutoFillBackground(false);  // the window's back shows through (setWidget fills it)
  auto* outer = new QVBoxLayout(window);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(scroll);
  scroll->show();
  keepFocus();
  return scroll;
}

}  // namespace

QScrollArea* screenFitScrollArea(const QWidget* window) {
  return window ? window->findChild<QScrollArea*>(QString::fromLatin1(kScrollArea), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void fitIntoScreen(QWidget* window, const QRect& available, const QMargins& frame) {
  if (!window || available.isEmpty()) return;
  const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(100, 100));
  QSize size = window->size();
  const QSize minimum = window->minimumSize();
  const bool fixed = window->minimumSize() == window->maximumSize();
  if (!screenFitScrollArea(window) && (size.width() > room.width() || size.height() > room.height() ||
                                       minimum.width() > room.width() || minimum.height() > room.height())) {
    QScrollArea* scroll = wrapContent(window);
    if (scroll) {
      // The room the scroll bars take where the content is wider or higher.
      const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
      QSize want = size;
      if (size.height() > room.height()) want.rwidth() += bar;
      if (size.width() > room.width()) want.rheight() += bar;
      size = want;
      window->setMinimumSize(minimum.boundedTo(room));
      if (fixed) window->setMaximumSize(size.boundedTo(room));
    }
  }
  if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
    window->setMinimumSize(window->minimumSize().boundedTo(room));
  if (window->maximumWidth() < window->minimumWidth() || window->maximumHeight() < window->minimumHeight())
    window->setMaximumSize(window->maximumSize().expandedTo(window->minimumSize()));
  if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QSize fitted = size.boundedTo(room).expandedTo(window->minimumSize());
  if (fitted != window->size()) window->resize(fitted);

  // The frame inside the room: moved as little as it takes.
  const QSize outer = window->size().grownBy(frame);
  QPoint at = window->pos();  // the frame's top left
  at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width())));
  at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height())));
  if (at != window->pos()) window->move(at);
}

void showTextStarts(QWidget* window) {
  if (!window) return;
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
    // A box shown only while it is edited (a grid's cell editor) places its
    // own cursor.
    if (box->isHidden() && box->testAttribute(Qt::WA_WState_ExplicitShowHide)) continue;
    if (!box->hasFocus() && !box->isModified()) box->setCursorPosition(0);
    if (box->property("textStartShown").toBool()) continue;
    box->setProperty("textStartShown", true);
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
      if (!box->hasFocus() && !box->isModified()) box->setCursorPosition(0);
    });
  }
}

WindowShow::WindowShow(QObject* parent, std::optional<QRect> available) : QObject(parent), available_(available) {}

void WindowShow::install() {
  static bool installed = false;
  if (installed || !qApp) return;
  installed = true;
  qApp->installEventFilter(new WindowShow(qApp));
}

void WindowShow::fit(QWidget* window) {
  QRect available;
  if (available_) available = *available_;
  else if (const QScreen* s = window->screen()) available = s->availableGeometry();
  fitIntoScreen(window, available, frameOf(window));
}

bool WindowShow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type kind = event->type();
  if ((kind != QEvent::Show && kind != QEvent::Resize) || !watched->isWidgetType()) return false;
  auto* window = static_cast<QWidget*>(watched);
  if (!window->isWindow()) return false;
  const Qt::WindowType type = window->windowType();
  if (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet && type != Qt::Tool) return false;
  if (kind == QEvent::Resize) {
    // A shown window that grows (its layout done again, a panel added)
    // stays inside too.
    if (!window->isVisible() || fitting_) return false;
    fitting_ = true;
    fit(window);
    fitting_ = false;
    return false;
  }
  fit(window);
  showTextStarts(window);
  // Once the window manager has framed it, its own frame is known.
  for (const int ms : {0, 300})
    QTimer::singleShot(ms, this, [this, w = QPointer<QWidget>(window)] {
      if (w && w->isVisible()) fit(w);
    });
  return false;
}

}  // namespace kotori::ui
