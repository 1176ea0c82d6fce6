/*
 * Adds a panel of four clock times and a total-hours label to the kind list window, for the work
 * kind selected there. times_ holds the times being edited: showDetails() loads them from the
 * list, the boxes and steppers change them, and storeDetails() puts them back. After a change
 * showTimes() redraws all boxes and the label from times_. Edits first ask the base's editor
 * through editAllowed(), so a refused one leaves times_ as it was.
 */
#include "masters/gui/workkindswindow.h"

#include "ui/qt/digitbox.h"
#include "files/textutil.h"
#include "ui/qt/stepper.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kotori::masters {

// Hands the base a WorkKindsList, which the cast in abbrevOf() relies on. The boxes go into the
// base's detail area, and finishBuilding() comes last.
WorkKindsWindow::WorkKindsWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : KindListWindow(std::make_unique<WorkKindsList>(shared, dialogs), dialogs, shared.isChildMachine,
                     kindtexts::kKindsCaption, kindtexts::kKindWord,
                     QStringLiteral("新規で勤務を登録する場合は勤務名を下のテキストボックスに記入して"
                                    "挿入ボタンをクリックしてください。"),
                     {}, parent) {
  setObjectName(QStringLiteral("frmKinmu"));
  // The frame's heading names the shown work kind: a new one is selected too,
  // so its times take typing at once.
  editor().setSelectInserted(true);
  auto* hint = new QLabel(QStringLiteral("各々の勤務をクリックして下の標準勤務時間を設定してください"), this);
  hint->setWordWrap(true);
  frame_ = new QGroupBox(this);
  frame_->setObjectName(QStringLiteral("Frame1"));
  auto* grid = new QGridLayout(frame_);
  const QString rows[] = {QStringLiteral("出勤"), QStringLiteral("外出"), QStringLiteral("再入"),
                          QStringLiteral("退出")};
  for (int r = 0; r < 4; ++r) {
    auto* h = text1_[std::size_t(r)] = new QLineEdit(frame_);
    auto* m = text2_[std::size_t(r)] = new QLineEdit(frame_);
    h->setObjectName(QStringLiteral("Text1_%1").arg(r));
    m->setObjectName(QStringLiteral("Text2_%1").arg(r));
    ui::qt::startDigitsOnly(h);
    ui::qt::startDigitsOnly(m);
    for (QLineEdit* e : {h, m}) {
      e->setMaximumWidth(48);
      e->setAlignment(Qt::AlignRight);
    }
    auto* hs = vscroll1_[std::size_t(r)] = new ui::Stepper(frame_);
    auto* ms = vscroll2_[std::size_t(r)] = new ui::Stepper(frame_, WorkKindTimes::kMinutePage);
    hs->setObjectName(QStringLiteral("VScroll1_%1").arg(r));
    ms->setObjectName(QStringLiteral("VScroll2_%1").arg(r));
    grid->addWidget(new QLabel(rows[r], frame_), r, 0);
    grid->addWidget(h, r, 1);
    grid->addWidget(hs, r, 2);
    grid->addWidget(new QLabel(QStringLiteral("時"), frame_), r, 3);
    grid->addWidget(m, r, 4);
    grid->addWidget(ms, r, 5);
    grid->addWidget(new QLabel(QStringLiteral("分"), frame_), r, 6);

    // textChanged also fires for setText. When stripping alters the text, the setText below runs
    // this handler again with the stripped text, and that inner call stores it; the return keeps
    // the outer call from storing it a second time.
    connect(h, &QLineEdit::textChanged, this, [this, r, h](const QString& t) {
      const QString clean = stripCommas(t);
      if (clean != t) {
        h->setText(clean);
        return;
      }
      if (!editAllowed()) return;
      times_.typeHour(r, clean);
      showTimes();
    });
    connect(m, &QLineEdit::textChanged, this, [this, r, m](const QString& t) {
      const QString clean = stripCommas(t);
      if (clean != t) {
        m->setText(clean);
        return;
      }
      if (!editAllowed()) return;
      times_.typeMinute(r, clean);
      showTimes();
    });
    // Fires on Enter or when the box loses focus. The boxes are then redrawn from times_, so the
    // text left standing is the one times_ gives and not necessarily the one typed.
    for (QLineEdit* e : {h, m})
      connect(e, &QLineEdit::editingFinished, this, [this] {
        times_.resync();
        showTimes();
      });
    connect(hs, &ui::Stepper::stepped, this, [this, r](int d) {
      if (!editAllowed()) return;
      times_.stepHour(r, d);
      showTimes();
    });
    connect(ms, &ui::Stepper::stepped, this, [this, r](int d) {
      if (!editAllowed()) return;
      times_.stepMinute(r, d);
      showTimes();
    });
  }
  label4_ = new QLabel(frame_);
  label4_->setObjectName(QStringLiteral("Label4"));
  label4_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label4_->setMinimumWidth(48);
  grid->addWidget(label4_, 4, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("時間"), frame_), 4, 3, 1, 2);
  grid->setColumnStretch(7, 1);

  detailArea()->addWidget(hint);
  detailArea()->addWidget(frame_);
  detailArea()->addSpacing(8);
  // Called here and not from the base constructor: by now the object is of this class and its
  // boxes exist, so a virtual hook called from it finds them ready.
  finishBuilding();
}

// The one gate for typing and stepping; ask it before changing times_, not after.
bool WorkKindsWindow::editAllowed() { return editor().detailEdited(); }

// Signals are blocked while a box is set, or its textChanged handler would take the redraw for an
// edit. The cursor is kept but held within the new text: at 2 in a text that shrinks to one
// character it moves to 1.
void WorkKindsWindow::showTimes() {
  for (int r = 0; r < 4; ++r) {
    for (auto [box, text] : {std::pair{text1_[std::size_t(r)], times_.hourText(r)},
                             std::pair{text2_[std::size_t(r)], times_.minuteText(r)}}) {
      if (box->text() == text) continue;
      const QSignalBlocker b(box);
      const int cursor = box->cursorPosition();
      box->setText(text);
      box->setCursorPosition(std::min<int>(cursor, int(text.size())));
    }
  }
  label4_->setText(times_.standardHoursLabel());
}

// With no selection there are two cases: an empty list shows the no-kind state, while a list that
// still has kinds keeps the times last held in times_.
void WorkKindsWindow::showDetails(int index) {
  if (index >= 0)
    times_.show(kinds().list().kinds[std::size_t(index)].times);
  else if (host().count() == 0)
    times_.showNoKind();
  showTimes();
}

// The index is used unchecked, so it must be a row of the list; -1 for no selection is handled in
// showDetails() but not here.
void WorkKindsWindow::storeDetails(int index) { times_.storeInto(kinds().list().kinds[std::size_t(index)].times); }

QString WorkKindsWindow::abbrevOf(int index) const {
  return static_cast<const WorkKindsList&>(host()).list().kinds[std::size_t(index)].abbrev;
}

void WorkKindsWindow::setAbbrev(int index, const QString& abbrev) {
  kinds().list().kinds[std::size_t(index)].abbrev = abbrev;
}

// The heading copies the name at the time of the call, so it has to be called again after the
// selection or the name changes.
void WorkKindsWindow::refreshCaptions() {
  const int shown = editor().shown();
  frame_->setTitle(host().nameAt(shown) + QStringLiteral("の勤務時間設定"));
}

}  // namespace kotori::masters
