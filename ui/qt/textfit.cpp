/*
 * Compares laid-out widgets with their own geometry and writes a report line for texts that are
 * cut, too large or covered; two further functions resize widgets so that wrapped text has room.
 * The tab variant repeats the same check after switching other pages in. No result is kept, so a
 * report describes the geometry at the moment of the call, and any resizing has to come before it.
 */
#include "ui/qt/textfit.h"

#include "ui/qt/gridwidget.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace kotori::ui {

namespace {

// Pairs are parked as character 1 first, since removing the single "&"s would take them too: "Cut
// && &Paste" becomes "Cut & Paste".
QString shownText(QString text) {
  // A mnemonic's "&" is not drawn; "&&" draws one "&".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QChar(1), QLatin1Char('&'));
  return text;
}

int widestLine(const QFontMetrics& fm, const QString& text) {
  int w = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

QString nameOf(const QWidget* w, const QString& text) {
  const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  const QString shortText = text.size() > 16 ? text.left(16) + QStringLiteral("…") : text;
  return name + QStringLiteral(" 「") + shortText + QStringLiteral("」");
}

// Whether any visible sibling laid after w (drawn over it) covers part of it.
const QWidget* coveringSibling(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  if (!parent) return nullptr;
  bool after = false;
  // children() runs in stacking order, bottom first, so only siblings met after w can lie over it.
  // Rectangles are compared: a 3x3 overlap counts, a 2 px wide one does not.
  for (QObject* o : parent->children()) {
    if (o == w) {
      after = true;
      continue;
    }
    auto* s = qobject_cast<QWidget*>(o);
    if (!after || !s || !s->isVisible() || s->isWindow()) continue;
    const QRect overlap = s->geometry() & w->geometry();
    // A frame's border may touch its neighbours; a real cover takes text room.
    if (overlap.width() > 2 && overlap.height() > 2) return s;
  }
  return nullptr;
}

// Whether w is a box or a text a user reads whose frame could cut it: the
// parts of composite widgets (a drop-down's editor, a scroll area's bars,
// a tab bar's arrows) lie where their owner puts them.
bool cutByItsFrame(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  if (!parent || w->isWindow()) return false;
  if (!(qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
        qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QGroupBox*>(w) ||
        qobject_cast<const QAbstractScrollArea*>(w)))
    return false;
  // Such an ancestor at any depth exempts w, so content scrolled out of view is not reported as
  // cut.
  for (const QWidget* p = parent; p && !p->isWindow(); p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QTabBar*>(p))
      return false;
  // The loop stops at a window, so a direct parent that is itself a window is tested here.
  if (qobject_cast<const QAbstractScrollArea*>(parent) || qobject_cast<const QComboBox*>(parent) ||
      qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QTabBar*>(parent))
    return false;
  // A frame's own border may be touched; a real cut takes room.
  const QRect inside = parent->rect().adjusted(-2, -2, 2, 2);
  // In a parent 100 px wide, a child at x 0 passes up to 102 px and is cut from 103.
  return !inside.contains(w->geometry());
}

}  // namespace

// The first pass takes the pages as they stand, its lines without a caption. Selecting a tab emits
// the bar's signals, so the window's own handlers run during the check.
QStringList unfittedTextsOnEveryPage(QWidget* window) {
  QStringList out = unfittedTexts(window);
  for (QTabBar* bar : window->findChildren<QTabBar*>()) {
    if (!bar->isVisibleTo(window)) continue;
    const int shown = bar->currentIndex();
    for (int i = 0; i < bar->count(); ++i) {
      if (i == shown || !bar->isTabEnabled(i) || !bar->isTabVisible(i)) continue;
      bar->setCurrentIndex(i);
      // Lets pending layout work finish; otherwise stale geometry could be measured.
      QApplication::processEvents();
      for (const QString& line : unfittedTexts(window)) out << QStringLiteral("[%1] ").arg(bar->tabText(i)) + line;
    }
    bar->setCurrentIndex(shown);
    QApplication::processEvents();
  }
  // A misfit outside the pages recurs under each caption; only lines that are equal, caption
  // included, are merged.
  out.removeDuplicates();
  return out;
}

QStringList unfittedTexts(QWidget* window) {
  QStringList out;
  const QList<QWidget*> widgets = window->findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    if (!w->isVisibleTo(window) || w->isWindow()) continue;
    if (cutByItsFrame(w))
      out << nameOf(w, {}) + QStringLiteral(": cut by its frame ") + nameOf(w->parentWidget(), {}) +
                 QStringLiteral(" (%1,%2 %3x%4 in %5x%6)")
                     .arg(w->x())
                     .arg(w->y())
                     .arg(w->width())
                     .arg(w->height())
                     .arg(w->parentWidget()->width())
                     .arg(w->parentWidget()->height());
    if (auto* grid = qobject_cast<qt::GridWidget*>(w)) {
      for (const QString& cut : grid->cutHeadings()) out << nameOf(w, {}) + QStringLiteral(" heading ") + cut;
      continue;
    }
    const QFontMetrics fm(w->font());
    QString text;
    // A need left at 0 means not measured: it can never exceed the widget's size in the
    // comparisons below.
    int needW = 0;
    int needH = 0;
    const int hasW = w->width();
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->text().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull()) continue;
      text = shownText(l->text());
      if (l->wordWrap()) {
        needH = l->heightForWidth(l->width());
      } else {
        // Width the label spends on its frame, both margins and a set indent (the default -1
        // counts as 0). At 100 px with a 1 px frame and margin 2 that is 2 + 4 + 0 = 6, leaving 94
        // for text.
        const int chrome = l->width() - l->contentsRect().width() + 2 * l->margin() + std::max(0, l->indent());
        needW = widestLine(fm, text) + chrome;
      }
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      if (b->text().isEmpty()) continue;
      text = shownText(b->text());
      // The bevel's border on either side.
      needW = widestLine(fm, text) + 4;
    } else if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
      auto* b = static_cast<QAbstractButton*>(w);
      if (b->text().isEmpty()) continue;
      text = shownText(b->text());
      const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
      const int indicator =
          b->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, b);
      const int spacing =
          b->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
      needW = indicator + spacing + widestLine(fm, text);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      if (g->title().isEmpty()) continue;
      text = shownText(g->title());
      needW = widestLine(fm, text) + 8;
    } else {
      // Other kinds, such as line edits and combo boxes, have had their frame check and get no
      // text or cover check.
      continue;
    }
    if (needW > hasW)
      out << nameOf(w, text) + QStringLiteral(": needs %1 px wide, has %2").arg(needW).arg(hasW);
    if (needH > w->height())
      out << nameOf(w, text) + QStringLiteral(": needs %1 px high, has %2").arg(needH).arg(w->height());
    if (const QWidget* s = coveringSibling(w))
      out << nameOf(w, text) + QStringLiteral(": covered by ") + nameOf(s, {});
  }
  return out;
}

void fitToLayout(QWidget* window) {
  QLayout* layout = window->layout();
  if (!layout) return;
  // Style sheets and fonts count only once polished.
  window->ensurePolished();
  layout->activate();
  // With a hint of 400 and a minimum of 420 the width is 420; if that width needs 310 and the
  // minimum height is 280, the window becomes 420x310. The layout is activated first so that these
  // figures are current.
  const int width = std::max(window->sizeHint().width(), layout->totalMinimumSize().width());
  const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
  window->setMinimumHeight(std::max(height, layout->totalMinimumSize().height()));
  window->resize(width, window->minimumHeight());
}

// Sets geometry directly while climbing from the label to the window, so it suits widgets placed
// by hand; a layout would place its items again.
void giveRoomBelow(QLabel* label) {
  const int extra = label->heightForWidth(label->width()) - label->height();
  if (extra <= 0) return;
  QWidget* child = label;
  while (child && !child->isWindow()) {
    QWidget* parent = child->parentWidget();
    if (!parent) break;
    // Read before the child grows, so siblings are compared with the old edge. A label at y 10, 32
    // high and needing 48, has extra 16 and bottom 41: a sibling at 42 moves to 58, one at 30
    // stays. Hidden siblings move too.
    const int bottom = child->geometry().bottom();
    for (QObject* o : parent->children()) {
      auto* s = qobject_cast<QWidget*>(o);
      if (!s || s == child || s->isWindow()) continue;
      if (s->geometry().top() > bottom) s->move(s->x(), s->y() + extra);
    }
    child->resize(child->width(), child->height() + extra);
    child = parent;
  }
  if (child && child->isWindow()) {
    const QSize grown(child->width(), child->height() + extra);
    // Equal limits mean a fixed size, which a plain resize could not exceed.
    if (child->minimumSize() == child->maximumSize()) child->setFixedSize(grown);
    else child->resize(grown);
  }
}

}  // namespace kotori::ui
