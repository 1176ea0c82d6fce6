#include "ui/qt/windowshow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QList>
#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace kotori::ui {

namespace {

const char* const kScrollArea = "screenFitScrollArea";
// Set on a window once it is settled whether its content scrolls: that is
// decided once, as it first shows, and never again (a maximised or a grown
// window keeps what it has).
const char* const kFitSettled = "screenFitSettled";
// Set on a window once its own show is done (its size its own).
const char* const kFitShown = "screenFitShown";

// The frame a window manager last put around a window: the guess for a
// window not yet framed, to place it by (never to decide its fit by).
QMargins& lastFrame() {
  // Before any is known, a title bar and thin borders as window managers
  // usually draw them (none where nothing draws frames).
  static QMargins m = QGuiApplication::platformName() == QLatin1String("offscreen") ||
                              QGuiApplication::platformName() == QLatin1String("minimal")
                          ? QMargins()
                          : QMargins(4, 30, 4, 4);
  return m;
}

// The frame the window manager drew around window; null while it has not
// framed it (or draws no frame).
QMargins ownFrame(const QWidget* window) {
  if (window->windowFlags() & Qt::FramelessWindowHint) return {};
  const QRect f = window->frameGeometry();
  const QRect g = window->geometry();
  QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
  if (m.isNull())
    if (const QWindow* handle = window->windowHandle()) m = handle->frameMargins();
  if (!m.isNull() && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) lastFrame() = m;
  return m;
}

// Where a scroll bar at value, showing page of content extent long, is to
// stand so that the span from start, length long, shows: moved the least
// that brings it in whole, or where it is longer than the page, that fills
// the page with it. A little room beside it shows too where there is room.
int scrolledToShow(int value, int page, int extent, int start, int length) {
  constexpr int kRoom = 10;
  const int roomStart = std::max(0, start - kRoom);
  const int roomEnd = std::min(extent, start + length + kRoom);
  if (roomEnd - roomStart <= page) {
    start = roomStart;
    length = roomEnd - roomStart;
  }
  const int end = start + length;
  if (length <= page) {
    if (start < value) return start;
    if (end > value + page) return end - page;
  } else {
    if (start > value) return start;
    if (end < value + page) return end - page;
  }
  return value;
}

// A scroll area that is no control of the window: it takes no focus and
// no Tab stop, and leaves the keys its controls do not use to the window, as
// they went before (the arrow keys do not scroll it). Whatever control in
// it takes the focus (by Tab, by the program's own stepping, by a click) is
// scrolled into sight: the control whole, a combo box or a spin box with
// its box, and a grid or a list (any widget that scrolls itself) as the
// grid, whose own cells are its own to scroll to.
class FitScrollArea : public QScrollArea {
 public:
  explicit FitScrollArea(QWidget* parent) : QScrollArea(parent) {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
      connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { showFocused(now); });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
  // Tab only moves the focus: the focus shows as any focus does.
  bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

 private:
  void showFocused(QWidget* focused) {
    QWidget* const content = widget();
    if (!focused || !content || !content->isAncestorOf(focused)) return;
    QWidget* control = focused;
    QWidget* const holder = focused->parentWidget();
    if (holder != content && (holder->focusProxy() == focused || focused->focusProxy() == holder)) control = holder;
    for (QWidget* up = focused->parentWidget(); up != content; up = up->parentWidget())
      if (qobject_cast<QAbstractScrollArea*>(up)) control = up;
    const QRect r(control->mapTo(content, QPoint(0, 0)), control->size());
    QScrollBar* const h = horizontalScrollBar();
    QScrollBar* const v = verticalScrollBar();
    h->setValue(scrolledToShow(h->value(), viewport()->width(), content->width(), r.x(), r.width()));
    v->setValue(scrolledToShow(v->value(), viewport()->height(), content->height(), r.y(), r.height()));
  }
};

QScrollArea* newScrollArea(QWidget* parent) {
  auto* scroll = new FitScrollArea(parent);
  scroll->setObjectName(QString::fromLatin1(kScrollArea));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  for (QWidget* part : {static_cast<QWidget*>(scroll), scroll->viewport(),
                        static_cast<QWidget*>(scroll->horizontalScrollBar()),
                        static_cast<QWidget*>(scroll->verticalScrollBar())})
    part->setFocusPolicy(Qt::NoFocus);
  // The window's own back (a colour it paints) shows through.
  scroll->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

// The controls the focus can go to inside window, in the order of its focus
// chain; a control inside another (the box of a combo box) goes with that
// one.
QList<QWidget*> focusStops(QWidget* window) {
  QList<QWidget*> stops;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if (w->focusPolicy() == Qt::NoFocus || w->isWindow() || !window->isAncestorOf(w)) continue;
    if (std::none_of(stops.cbegin(), stops.cend(), [w](const QWidget* s) { return s == w || s->isAncestorOf(w); }))
      stops << w;
  }
  return stops;
}

// The font and palette each widget of a window shows: a widget moved to
// another parent takes them anew from it, and one styled by a style sheet
// from the application instead (its sheet resolved them against its parent
// once, as it was polished), so they are put back where they changed.
class KeptLooks {
 public:
  explicit KeptLooks(const QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>())
      if (w->window() == window) looks_.push_back({w, w->font(), w->palette()});
  }
  void putBack() const {
    for (const Look& look : looks_) {
      if (!look.widget) continue;
      if (look.widget->font() != look.font) look.widget->setFont(look.font);
      if (look.widget->palette() != look.palette) look.widget->setPalette(look.palette);
    }
  }

 private:
  struct Look {
    QPointer<QWidget> widget;
    QFont font;
    QPalette palette;
  };
  std::vector<Look> looks_;
};

// Moves the window's content into a scroll area: a main window's central
// widget, or a dialog's layout and child widgets, which keep their places,
// their focus order and the control the window opens on, and their font,
// palette as the window gave them: every widget is moved between parents
// inside the window (never through a parentless one, which would give it
// the application's font and palette), and none of the new widgets takes
// the focus.
QScrollArea* wrapContent(QWidget* window) {
  QWidget* const focus = window->focusWidget();
  const QList<QWidget*> stops = focusStops(window);
  const KeptLooks looks(window);
  const auto keepFocus = [&] {
    for (qsizetype i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
    if (focus) focus->setFocus();
  };
  if (auto* main = qobject_cast<QMainWindow*>(window)) {
    QWidget* central = main->centralWidget();
    if (!central) return nullptr;
    const QSize size = central->size();
    central->setMinimumSize(central->layout() ? central->minimumSizeHint().expandedTo(central->minimumSize()) : size);
    QScrollArea* scroll = newScrollArea(main);
    const bool filled = central->autoFillBackground();
    // Straight from the main window into the scroll area: leaving the
    // window, it leaves the main window's layout too.
    scroll->setWidget(central);
    central->setAutoFillBackground(filled);  // setWidget fills it
    main->setCentralWidget(scroll);
    central->show();
    looks.putBack();
    keepFocus();
    return scroll;
  }
  const QSize size = window->size();
  QLayout* layout = window->layout();
  const QList<QWidget*> children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  auto* content = new QWidget(window);
  content->hide();
  if (layout) {
    // Taken off the window, with its settings; its margins are a window's
    // still (a layout's own margins are smaller inside a window than round it).
    const QMargins margins = layout->contentsMargins();
    content->setLayout(layout);
    layout->setContentsMargins(margins);
  }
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
  content->show();
  scroll->show();
  looks.putBack();
  keepFocus();
  return scroll;
}

// Whether a window of size, its frame around it, fits into room.
bool fits(const QSize& size, const QSize& minimum, const QSize& room) {
  return size.width() <= room.width() && size.height() <= room.height() && minimum.width() <= room.width() &&
         minimum.height() <= room.height();
}

QSize roomIn(const QRect& available, const QMargins& frame) {
  return available.size().shrunkBy(frame).expandedTo(QSize(100, 100));
}

// The window's size where it is neither maximised nor full screen.
QSize normalSize(const QWidget* window) {
  if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
    if (const QRect normal = window->normalGeometry(); normal.isValid()) return normal.size();
  return window->size();
}

// Puts the window's content into a scroll area where the window does not
// fit into room: once for each window.
void settleFit(QWidget* window, const QSize& room) {
  if (window->property(kFitSettled).toBool()) return;
  window->setProperty(kFitSettled, true);
  QSize size = normalSize(window);
  const QSize minimum = window->minimumSize();
  const bool fixed = window->minimumSize() == window->maximumSize();
  if (screenFitScrollArea(window) || fits(size, minimum, room)) return;
  QScrollArea* scroll = wrapContent(window);
  if (!scroll) return;
  // The room the scroll bars take where the content is wider or higher.
  const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  QSize want = size;
  if (size.height() > room.height()) want.rwidth() += bar;
  if (size.width() > room.width()) want.rheight() += bar;
  size = want;
  window->setMinimumSize(minimum.boundedTo(room));
  if (fixed) window->setMaximumSize(size.boundedTo(room));
  if (!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) window->resize(size);
}

// Where the frame's top left of window is, its frame around it: a window
// not yet created stands where it was moved to, frame and all.
QPoint frameTopLeft(const QWidget* window, const QMargins& frame) {
  if (!window->testAttribute(Qt::WA_WState_Created)) return window->pos();
  return window->geometry().topLeft() - QPoint(frame.left(), frame.top());
}

// Moves window so that the top left of its frame is at, whether Qt knows
// the frame yet or not (move() places the frame where it knows it, the
// window itself where it does not).
void moveFrameTo(QWidget* window, const QPoint& at, const QMargins& frame) {
  // A window the program has not placed stands where the window manager
  // puts it (centred, or where there is room) until it shows there.
  const QWindow* handle = window->windowHandle();
  if (!window->testAttribute(Qt::WA_Moved) && !(handle && handle->isExposed())) return;
  if (!window->testAttribute(Qt::WA_WState_Created)) {
    if (at != window->pos()) window->move(at);
    return;
  }
  const QPoint clientAt = at + QPoint(frame.left(), frame.top());
  const QPoint client = window->geometry().topLeft();
  if (clientAt != client) window->move(clientAt - (client - window->pos()));
}

// The top left of the window's frame moved as little as it takes to lie
// inside available; the title bar (the frame's top) always on it.
QPoint placeInside(const QWidget* window, const QRect& available, const QMargins& frame) {
  const QSize outer = window->size().grownBy(frame);
  QPoint at = frameTopLeft(window, frame);
  at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width())));
  at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height())));
  return at;
}

// Keeps a window inside available, its frame around it: at most the room's
// size (where its minimum lets it) and moved inside. Never changes whether
// its content scrolls.
void keepInside(QWidget* window, const QRect& available, const QMargins& frame) {
  const QSize room = roomIn(available, frame);
  if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
    window->setMinimumSize(window->minimumSize().boundedTo(room));
  if (window->maximumWidth() < window->minimumWidth() || window->maximumHeight() < window->minimumHeight())
    window->setMaximumSize(window->maximumSize().expandedTo(window->minimumSize()));
  if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
  const QSize fitted = window->size().boundedTo(room).expandedTo(window->minimumSize());
  if (fitted != window->size()) window->resize(fitted);
  moveFrameTo(window, placeInside(window, available, frame), frame);
}

}  // namespace

QScrollArea* screenFitScrollArea(const QWidget* window) {
  return window ? window->findChild<QScrollArea*>(QString::fromLatin1(kScrollArea), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void fitIntoScreen(QWidget* window, const QRect& available, const QMargins& frame) {
  if (!window || available.isEmpty()) return;
  settleFit(window, roomIn(available, frame));
  keepInside(window, available, frame);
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

WindowShow::WindowShow(QObject* parent, std::optional<QRect> available, std::optional<QMargins> frame)
    : QObject(parent), available_(available), frame_(frame) {}

void WindowShow::install() {
  static bool installed = false;
  if (installed || !qApp) return;
  installed = true;
  qApp->installEventFilter(new WindowShow(qApp));
}

QRect WindowShow::availableFor(const QWidget* window) const {
  if (available_) return *available_;
  if (const QScreen* s = window->screen()) return s->availableGeometry();
  return {};
}

void WindowShow::fit(QWidget* window, bool last) {
  const QRect available = availableFor(window);
  if (available.isEmpty()) return;
  const QMargins frame = frame_ ? *frame_ : ownFrame(window);
  const bool known = frame_ || !frame.isNull() || (window->windowFlags() & Qt::FramelessWindowHint);
  if (!window->property(kFitSettled).toBool()) {
    // Whether it fits is told by its own frame: until the window manager
    // has framed it (or a while has gone by without a frame), only a window
    // too large for the room even without a frame scrolls.
    if (known || last) settleFit(window, roomIn(available, frame));
    else if (!fits(normalSize(window), window->minimumSize(), roomIn(available, QMargins())))
      settleFit(window, roomIn(available, QMargins()));
  }
  // Until then it keeps its size (told by it alone) and is only moved.
  const QMargins around = known ? frame : lastFrame();
  if (window->property(kFitSettled).toBool()) keepInside(window, available, around);
  else moveFrameTo(window, placeInside(window, available, around), around);
}

void WindowShow::keepTitleBarOnScreen(QWidget* window) {
  if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
  const QMargins frame = frame_ ? *frame_ : ownFrame(window);
  const QMargins known = frame.isNull() ? lastFrame() : frame;
  const QPoint at = frameTopLeft(window, known);
  // The middle of the title bar's top edge on some screen's free room.
  const QPoint top(at.x() + (window->width() + known.left() + known.right()) / 2, at.y());
  QList<QRect> rooms;
  if (available_) rooms << *available_;
  else
    for (const QScreen* s : QGuiApplication::screens()) rooms << s->availableGeometry();
  if (std::any_of(rooms.cbegin(), rooms.cend(), [&](const QRect& r) { return r.contains(top); })) return;
  const QRect available = availableFor(window);
  if (available.isEmpty()) return;
  moveFrameTo(window, placeInside(window, available, known), known);
}

bool WindowShow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type kind = event->type();
  if (kind == QEvent::Expose && watched->isWindowType()) {
    // Shown where the window manager put it: now it is moved inside.
    const auto* handle = static_cast<QWindow*>(watched);
    if (!handle->isExposed() || fitting_) return false;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->windowHandle() == handle && window->isVisible() && window->property(kFitShown).toBool()) {
        const QScopedValueRollback<bool> busy(fitting_, true);
        fit(window, false);
      }
    return false;
  }
  if ((kind != QEvent::Show && kind != QEvent::ShowToParent && kind != QEvent::Resize && kind != QEvent::Move) ||
      !watched->isWidgetType())
    return false;
  auto* window = static_cast<QWidget*>(watched);
  if (!window->isWindow()) return false;
  const Qt::WindowType type = window->windowType();
  if (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet && type != Qt::Tool) return false;
  if (fitting_) return false;
  const QScopedValueRollback<bool> busy(fitting_, true);
  if (kind == QEvent::Show) {
    // Placed inside before it is mapped; whether it fits is told once its
    // own show has set its size (a window that gives wrapped texts their
    // height as it shows).
    const QMargins own = frame_ ? *frame_ : ownFrame(window);
    const QMargins around = own.isNull() ? lastFrame() : own;
    const QRect available = availableFor(window);
    if (available.isEmpty()) return false;
    if (window->property(kFitSettled).toBool()) keepInside(window, available, around);
    else moveFrameTo(window, placeInside(window, available, around), around);
    return false;
  }
  if (kind == QEvent::ShowToParent) {
    window->setProperty(kFitShown, true);
    fit(window, false);
    showTextStarts(window);
    // Once the window manager has framed it, its own frame is known; where
    // none comes, it has none.
    for (const int ms : {0, 100, 300, 1000})
      QTimer::singleShot(ms, this, [this, ms, w = QPointer<QWidget>(window)] {
        if (!w || !w->isVisible() || fitting_) return;
        const QScopedValueRollback<bool> busy(fitting_, true);
        fit(w, ms == 1000);
      });
    return false;
  }
  if (!window->isVisible() || !window->property(kFitShown).toBool()) return false;
  if (!window->property(kFitSettled).toBool()) {
    fit(window, false);  // perhaps framed now
  } else if (kind == QEvent::Resize) {
    // A shown window that grows (its layout done again, a panel added)
    // stays inside; a maximised one, and one restored, keep the layout
    // they have (and a restored one the place the window manager gives it
    // back).
    const auto* resize = static_cast<const QResizeEvent*>(event);
    if (resize->size().width() > resize->oldSize().width() || resize->size().height() > resize->oldSize().height()) {
      const QMargins own = frame_ ? *frame_ : ownFrame(window);
      keepInside(window, availableFor(window), own.isNull() ? lastFrame() : own);
    }
  } else {
    // One moved keeps its title bar on the screen.
    keepTitleBarOnScreen(window);
  }
  return false;
}

}  // namespace kotori::ui
