/*
 * Edits the time bands, premiums, automatic breaks and overtime that a department keeps in its
 * jikan.dat. load() reads the file into form_, the widgets' handlers change form_ and call
 * userEdit(), and refresh() writes the whole form back to the widgets. form_.stored() is compared
 * with shownStored_, the state at loading or at the last write, to tell whether there is anything
 * to write. Saving runs mayWrite() first, which may ask the user, and write() second. prepare()
 * has to succeed before the window is shown; run() keeps that order.
 */
#include "masters/gui/premiumbandswindow.h"
#include "ui/qt/digitbox.h"
#include "masters/damagedfile.h"
#include "ui/closeunsaved.h"
#include "ui/qt/enterkeys.h"

#include "masters/depteditor.h"
#include "masters/kindlists.h"
#include "masters/timebands.h"
#include "ui/qt/stepper.h"
#include "ui/unheldtext.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kotori::masters {

namespace {

using TB = TimeBandForm;

QLineEdit* numberBox(QWidget* parent, const QString& name, int width = 40) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setFixedWidth(width);
  // Keeps a crowded layout from squeezing the box below the height its text needs.
  e->setMinimumHeight(e->sizeHint().height());
  e->setAlignment(Qt::AlignRight);
  ui::qt::startDigitsOnly(e);
  return e;
}

QLabel* wrapped(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  return l;
}

// Leaves a box that already shows the text untouched, so the one being typed in keeps its cursor
// and selection while refresh() goes over all the others. When the text does change, the cursor is
// held within the new length.
void setQuietly(QLineEdit* box, const QString& text) {
  if (box->text() == text) return;
  const QSignalBlocker b(box);
  const int cursor = box->cursorPosition();
  box->setText(text);
  box->setCursorPosition(std::min<int>(cursor, int(text.size())));
}

// In an exclusive group, checking one radio button unchecks its partner, so refresh() passes true
// for the chosen one and does not touch the other.
void checkQuietly(QAbstractButton* b, bool on) {
  const QSignalBlocker block(b);
  b->setChecked(on);
}

// The premium slot of band b's premium box on the main table (band 2 has none).
int mainSlot(int band) { return band < 2 ? band : band == 2 ? -1 : band - 1; }

}  // namespace

PremiumBandsWindow::PremiumBandsWindow(files::SharedState& shared, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmJiSet2"));
  setWindowTitle(bandtexts::kCaption);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  build();
  ui::noDefaultButton(this);
}

// Creates and connects the widgets but gives them no stored values; the refresh() at the end of
// load() does that. The numbers captured by the handlers are the form's own band, box and slot
// numbers, so a widget's place in its array or map has to keep matching them.
void PremiumBandsWindow::build() {
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setMinimumWidth(200);
  auto* deptRow = new QHBoxLayout;
  deptRow->addWidget(new QLabel(QStringLiteral("部署名"), this));
  deptRow->addWidget(combo1_);
  deptRow->addStretch();

  // The five bands.
  auto* bands = new QGridLayout;
  bands->setHorizontalSpacing(3);
  bands->addWidget(new QLabel(QStringLiteral("時間帯名"), this), 0, 0);
  const char* const names[] = {"Text1", "Text2", "Text3", "Text4"};
  const QString after[] = {QStringLiteral("時"), QStringLiteral("分　～"), QStringLiteral("時"), QStringLiteral("分")};
  // Row 0 holds the heading, so band i stands in row i + 1.
  for (int i = 0; i < TB::kBands; ++i) {
    const int row = i + 1;
    names_[std::size_t(i)] = new QLineEdit(this);
    names_[std::size_t(i)]->setObjectName(QStringLiteral("Text6_%1").arg(i));
    names_[std::size_t(i)]->setFixedWidth(80);
    bands->addWidget(names_[std::size_t(i)], row, 0);
    for (int box = 0; box < 4; ++box) {
      auto* e = numberBox(this, QStringLiteral("%1_%2").arg(QLatin1String(names[box])).arg(i), 34);
      const bool minute = box == TB::StartMinute || box == TB::EndMinute;
      // The minute boxes give their stepper 15 where the hour boxes give it 1; the handler below
      // passes on to the form whatever delta it receives.
      auto* s = new ui::Stepper(this, minute ? 15 : 1);
      s->setObjectName(QStringLiteral("VScroll%1_%2").arg(box + 1).arg(i));
      time_[std::size_t(box)][std::size_t(i)] = e;
      timeSpin_[std::size_t(box)][std::size_t(i)] = s;
      // Each time box takes three columns, for the box, its stepper and its label: box 0 uses
      // columns 1 to 3 and box 3 uses 10 to 12, which leaves 13 onwards for the premium.
      bands->addWidget(e, row, 1 + box * 3);
      bands->addWidget(s, row, 2 + box * 3);
      bands->addWidget(new QLabel(after[box], this), row, 3 + box * 3);
      const auto tb = TB::TimeBox(box);
      connect(e, &QLineEdit::textEdited, this, [this, tb, i](const QString& t) {
        form_.setTimeText(tb, i, t);
        userEdit();
      });
      connect(s, &ui::Stepper::stepped, this, [this, tb, i](int d) {
        form_.stepTime(tb, i, d);
        userEdit();
      });
    }
    // Bands 0 to 4 give the slots 0, 1, -1, 2 and 3. Band 3, for example, gets the box Text5_2,
    // and band 2 gets no premium box at all.
    if (const int slot = mainSlot(i); slot >= 0) {
      bands->addWidget(new QLabel(QStringLiteral("割増"), this), row, 13);
      auto* e = numberBox(this, QStringLiteral("Text5_%1").arg(slot), 44);
      auto* s = new ui::Stepper(this);
      s->setObjectName(QStringLiteral("VScroll5_%1").arg(slot));
      auto* unit = new QLabel(this);
      unit->setObjectName(QStringLiteral("Label4_%1").arg(slot));
      unit->setMinimumWidth(20);
      // premium_ and premiumSpin_ share the form's slot numbers as keys: 0 to 3 for this table, 4
      // and 5 for holiday and Saturday, 10 to 13 for the first tab and 20 to 23 for the second.
      // The connections further down rely on both having the same keys.
      premium_[slot] = e;
      premiumSpin_[slot] = s;
      unitLabels_[std::size_t(slot)] = unit;
      bands->addWidget(e, row, 14);
      bands->addWidget(s, row, 15);
      bands->addWidget(unit, row, 16);
    }
  }
  bands->setColumnStretch(17, 1);

  // Band premium pattern.
  auto* pattern = new QGroupBox(QStringLiteral("時間帯割り増しパターン"), this);
  auto* patternLayout = new QHBoxLayout(pattern);
  // Makes two exclusive radio buttons whose group id equals their index in out. The id that a
  // click reports is therefore the same 0 or 1 by which refresh() picks the button to check.
  auto makeOptions = [this](QWidget* parent, std::array<QRadioButton*, 2>& out, const QString& name,
                            const QString& first, const QString& second) {
    auto* group = new QButtonGroup(parent);
    out[0] = new QRadioButton(first, parent);
    out[1] = new QRadioButton(second, parent);
    for (int k = 0; k < 2; ++k) {
      out[std::size_t(k)]->setObjectName(QStringLiteral("%1_%2").arg(name).arg(k));
      group->addButton(out[std::size_t(k)], k);
    }
    return group;
  };
  auto* g1 = makeOptions(pattern, option1_, QStringLiteral("Option1"), QStringLiteral("パーセント"),
                         QStringLiteral("時給アップ"));
  check1_[0] = new QCheckBox(QStringLiteral("休日の割り増しを含めてアップする"), pattern);
  check1_[0]->setObjectName(QStringLiteral("Check1_0"));
  patternLayout->addWidget(option1_[0]);
  patternLayout->addWidget(option1_[1]);
  patternLayout->addWidget(check1_[0]);
  patternLayout->addStretch();

  // Holiday and Saturday premiums.
  auto* dayBox = new QGroupBox(QStringLiteral("休日・土曜割り増し設定"), this);
  auto* dayGrid = new QGridLayout(dayBox);
  // Declared outside the loop because the clicks are connected only at the end of the function.
  QButtonGroup* g2 = nullptr;
  QButtonGroup* g3 = nullptr;
  for (int k = 0; k < 2; ++k) {
    // Row 0 is the holiday premium in slot 4, row 1 the Saturday premium in slot 5; here the unit
    // label has the same number as the slot.
    const int slot = 4 + k;
    dayGrid->addWidget(new QLabel(k == 0 ? QStringLiteral("休日割増") : QStringLiteral("土曜割増"), dayBox), k, 0);
    auto* e = numberBox(dayBox, QStringLiteral("Text5_%1").arg(slot), 44);
    auto* s = new ui::Stepper(dayBox);
    s->setObjectName(QStringLiteral("VScroll5_%1").arg(slot));
    auto* unit = new QLabel(dayBox);
    unit->setObjectName(QStringLiteral("Label4_%1").arg(slot));
    unit->setMinimumWidth(20);
    premium_[slot] = e;
    premiumSpin_[slot] = s;
    unitLabels_[std::size_t(slot)] = unit;
    dayGrid->addWidget(e, k, 1);
    dayGrid->addWidget(s, k, 2);
    dayGrid->addWidget(unit, k, 3);
    auto* frame = new QGroupBox(k == 0 ? QStringLiteral("休日割り増しパターン") : QStringLiteral("土曜割り増しパターン"),
                                dayBox);
    auto* fl = new QHBoxLayout(frame);
    auto* g = makeOptions(frame, k == 0 ? option2_ : option3_, k == 0 ? QStringLiteral("Option2") : QStringLiteral("Option3"),
                          QStringLiteral("パーセント"), QStringLiteral("時給アップ"));
    (k == 0 ? g2 : g3) = g;
    fl->addWidget((k == 0 ? option2_ : option3_)[0]);
    fl->addWidget((k == 0 ? option2_ : option3_)[1]);
    dayGrid->addWidget(frame, k, 4);
  }
  dayGrid->addWidget(wrapped(bandtexts::kDayPremiumRule, dayBox), 2, 0, 1, 5);
  dayGrid->setColumnStretch(4, 1);

  check1_[1] = new QCheckBox(QStringLiteral("休日・土曜もそれぞれ時間帯による設定を行う"), this);
  check1_[1]->setObjectName(QStringLiteral("Check1_1"));

  // The tabs of the per-day-kind band premiums.
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  // These names are fixed: renaming a band in the table above does not change them.
  const QString fixedNames[] = {QStringLiteral("早朝１"), QStringLiteral("早朝２"), QStringLiteral("普通"),
                                QStringLiteral("夜間"), QStringLiteral("深夜")};
  for (int tab = 0; tab < 2; ++tab) {
    auto* page = new QWidget(tabs_);
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(4);
    for (int i = 0; i < TB::kBands; ++i) {
      grid->addWidget(new QLabel(fixedNames[i], page), i, 0);
      const QString sep[] = {QStringLiteral("時"), QStringLiteral("分　～"), QStringLiteral("時"), QStringLiteral("分")};
      for (int box = 0; box < 4; ++box) {
        auto* l = new QLabel(page);
        // Both tabs share one label array, with the second tab offset by five: band 3 is entry 3
        // on the first tab and entry 8 on the second. The times are labels because they are edited
        // only in the band table, and refresh() copies them here.
        l->setObjectName(QStringLiteral("Label%1_%2").arg(9 + box).arg(i + 5 * tab));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(22);
        tabLabels_[std::size_t(box)][std::size_t(i + 5 * tab)] = l;
        grid->addWidget(l, i, 1 + 2 * box);
        grid->addWidget(new QLabel(sep[box], page), i, 2 + 2 * box);
      }
      if (const int k = mainSlot(i); k >= 0) {
        // Premium slots start at 10 or 20 but unit labels run on from 6 or 10, so the two numbers
        // differ. Band 4 on the second tab has k = 3, which gives the box slot 23 and the label
        // number 13.
        const int slot = (tab == 0 ? 10 : 20) + k;
        grid->addWidget(new QLabel(QStringLiteral("割増"), page), i, 9);
        auto* e = numberBox(page, QStringLiteral("Text5_%1").arg(slot), 44);
        auto* s = new ui::Stepper(page);
        s->setObjectName(QStringLiteral("VScroll5_%1").arg(slot));
        const int labelIndex = (tab == 0 ? 6 : 10) + k;
        auto* unit = new QLabel(page);
        unit->setObjectName(QStringLiteral("Label4_%1").arg(labelIndex));
        unit->setMinimumWidth(20);
        premium_[slot] = e;
        premiumSpin_[slot] = s;
        unitLabels_[std::size_t(labelIndex)] = unit;
        grid->addWidget(e, i, 10);
        grid->addWidget(s, i, 11);
        grid->addWidget(unit, i, 12);
      }
    }
    auto* frame = new QGroupBox(QStringLiteral("時間帯割り増しパターン"), page);
    auto* fl = new QVBoxLayout(frame);
    auto& opts = tab == 0 ? option4_ : option5_;
    // The captions stand in the opposite order to the other pattern groups: a stored 0 selects
    // 時給アップ here but パーセント there. The returned group is not needed, since the buttons are disabled
    // and have no click to connect.
    makeOptions(frame, opts, tab == 0 ? QStringLiteral("Option4") : QStringLiteral("Option5"),
                QStringLiteral("時給アップ"), QStringLiteral("パーセント"));
    // They show the unit stored for the tab; the tab premiums themselves
    // are in the unit of the band premiums above.
    for (QRadioButton* o : opts) {
      o->setEnabled(false);
      fl->addWidget(o);
    }
    grid->addWidget(frame, 0, 13, 5, 1, Qt::AlignTop);
    grid->setColumnStretch(14, 1);
    tabs_->addTab(page, tab == 0 ? QStringLiteral("日祝") : QStringLiteral("土曜日"));
  }

  // Automatic breaks.
  auto* breaks = new QGroupBox(QStringLiteral("自動休憩時間差し引き"), this);
  auto* bl = new QVBoxLayout(breaks);
  bl->addWidget(wrapped(bandtexts::kBreakOrder, breaks));
  bl->addWidget(wrapped(bandtexts::kBreakUnused, breaks));
  auto* bg = new QGridLayout;
  for (int i = 0; i < TB::kBands; ++i) {
    breakHours_[std::size_t(i)] = numberBox(breaks, QStringLiteral("Text13_%1").arg(i));
    breakMinutes_[std::size_t(i)] = numberBox(breaks, QStringLiteral("Text14_%1").arg(i));
    breakLength_[std::size_t(i)] = numberBox(breaks, QStringLiteral("Text15_%1").arg(i));
    bg->addWidget(breakHours_[std::size_t(i)], i, 0);
    bg->addWidget(new QLabel(QStringLiteral("時間"), breaks), i, 1);
    bg->addWidget(breakMinutes_[std::size_t(i)], i, 2);
    bg->addWidget(new QLabel(QStringLiteral("分を超える労働は"), breaks), i, 3);
    bg->addWidget(breakLength_[std::size_t(i)], i, 4);
    bg->addWidget(new QLabel(QStringLiteral("分間休憩とする"), breaks), i, 5);
    // The break and overtime texts go straight into the form's fields as typed, without a setter.
    // The refresh that follows finds the box already equal to its field and leaves the cursor
    // alone.
    connect(breakHours_[std::size_t(i)], &QLineEdit::textEdited, this, [this, i](const QString& t) {
      form_.breakHours[std::size_t(i)] = t;
      userEdit();
    });
    connect(breakMinutes_[std::size_t(i)], &QLineEdit::textEdited, this, [this, i](const QString& t) {
      form_.breakMinutes[std::size_t(i)] = t;
      userEdit();
    });
    connect(breakLength_[std::size_t(i)], &QLineEdit::textEdited, this, [this, i](const QString& t) {
      form_.breakLength[std::size_t(i)] = t;
      userEdit();
    });
  }
  bg->setColumnStretch(6, 1);
  bl->addLayout(bg);
  bl->addWidget(wrapped(bandtexts::kBreakAfterOutings, breaks));
  bl->addWidget(wrapped(bandtexts::kBreakFromNormal, breaks));

  // Overtime.
  text21_ = numberBox(this, QStringLiteral("Text21"));
  text22_ = numberBox(this, QStringLiteral("Text22"));
  text23_ = numberBox(this, QStringLiteral("Text23"), 50);
  auto* overtimeFrame = new QWidget(this);
  auto* ol = new QHBoxLayout(overtimeFrame);
  ol->setContentsMargins(0, 0, 0, 0);
  ol->addWidget(text21_);
  ol->addWidget(new QLabel(QStringLiteral("時間"), overtimeFrame));
  ol->addWidget(text22_);
  ol->addWidget(new QLabel(QStringLiteral("分を超える労働は残業手当として"), overtimeFrame));
  ol->addWidget(text23_);
  auto* g6 = new QButtonGroup(overtimeFrame);
  // 円 is created and laid out before ％, while the ids stay 0 for ％ and 1 for 円. The position on
  // screen therefore does not tell the stored value.
  option6_[1] = new QRadioButton(QStringLiteral("円"), overtimeFrame);
  option6_[0] = new QRadioButton(QStringLiteral("％"), overtimeFrame);
  option6_[1]->setObjectName(QStringLiteral("Option6_1"));
  option6_[0]->setObjectName(QStringLiteral("Option6_0"));
  g6->addButton(option6_[0], 0);
  g6->addButton(option6_[1], 1);
  ol->addWidget(option6_[1]);
  ol->addWidget(option6_[0]);
  ol->addWidget(new QLabel(QStringLiteral("アップする"), overtimeFrame));
  ol->addStretch();
  connect(text21_, &QLineEdit::textEdited, this, [this](const QString& t) {
    form_.overtimeHours = t;
    userEdit();
  });
  connect(text22_, &QLineEdit::textEdited, this, [this](const QString& t) {
    form_.overtimeMinutes = t;
    userEdit();
  });
  connect(text23_, &QLineEdit::textEdited, this, [this](const QString& t) {
    form_.overtimePremium = t;
    userEdit();
  });

  command1_ = new QPushButton(QStringLiteral("保存して終了"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command2_ = new QPushButton(QStringLiteral("キャンセル"), this);
  command2_->setObjectName(QStringLiteral("Command2"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(command1_);
  buttons->addWidget(command2_);

  // Columns: the bands and their premiums on the left, breaks and overtime
  // on the right.
  auto* left = new QVBoxLayout;
  left->addLayout(bands);
  left->addWidget(wrapped(bandtexts::kOrderRule, this));
  left->addWidget(pattern);
  left->addWidget(dayBox);
  left->addStretch();
  // The tabs keep their room while hidden, so the window does not jump.
  QSizePolicy keep = tabs_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  tabs_->setSizePolicy(keep);
  auto* right = new QVBoxLayout;
  right->addWidget(breaks);
  right->addWidget(overtimeFrame);
  right->addSpacing(6);
  right->addWidget(check1_[1]);
  right->addWidget(tabs_);
  right->addStretch();
  right->addLayout(buttons);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 5);
  columns->addSpacing(10);
  columns->addLayout(right, 4);
  auto* layout = new QVBoxLayout(this);
  // The window cannot be made smaller than the layout's minimum, so the boxes are not cut off.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addLayout(deptRow);
  layout->addLayout(columns, 1);

  // Comes after the band table, the day premiums and the tabs have all added their boxes, so one
  // loop connects every premium. The copy s is there because a lambda cannot capture a structured
  // binding in C++17.
  for (auto& [slot, box] : premium_) {
    const int s = slot;
    connect(box, &QLineEdit::textEdited, this, [this, s](const QString& t) {
      form_.setPremiumText(s, t);
      userEdit();
    });
    connect(premiumSpin_[s], &ui::Stepper::stepped, this, [this, s](int d) {
      form_.stepPremium(s, d);
      userEdit();
    });
  }
  for (int i = 0; i < TB::kBands; ++i)
    connect(names_[std::size_t(i)], &QLineEdit::textEdited, this, [this, i](const QString& t) {
      form_.names[std::size_t(i)] = t;  // taken as typed, commas too
      userEdit();
    });
  // idClicked, like clicked on the check boxes below, comes from the user's click and not from
  // setChecked(), so the choices refresh() sets do not count as edits.
  connect(g1, &QButtonGroup::idClicked, this, [this](int id) {
    form_.chooseBandUnit(id);
    userEdit();
  });
  connect(g2, &QButtonGroup::idClicked, this, [this](int id) {
    form_.chooseHolidayUnit(id);
    userEdit();
  });
  connect(g3, &QButtonGroup::idClicked, this, [this](int id) {
    form_.chooseSaturdayUnit(id);
    userEdit();
  });
  connect(g6, &QButtonGroup::idClicked, this, [this](int id) {
    form_.chooseOvertimeUnit(id);
    userEdit();
  });
  connect(check1_[0], &QCheckBox::clicked, this, [this](bool on) {
    form_.setRaiseWithDayPremium(on);
    userEdit();
  });
  connect(check1_[1], &QCheckBox::clicked, this, [this](bool on) {
    form_.setPerDayKindBands(on);
    userEdit();
  });
  // Unlike the click signals, this one also fires when the program moves the choice. prepare()
  // therefore sets filling_, and chooseDepartment() blocks the signal while it puts the choice
  // back.
  connect(combo1_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { chooseDepartment(i); });
  connect(command1_, &QPushButton::clicked, this, [this] {
    // A usable department is written here directly instead of through save(), because a failure is
    // then put as a question whether to close without saving; save() would only report it.
    // Answering no in mayWrite() keeps the window open.
    if (shared_.depts.isUsable(shown_)) {
      if (!mayWrite()) return;
      const std::optional<QString> failure = write();
      if (!failure) accept();
      else if (ui::closeWithoutSaving(dialogs_, *failure)) reject();
    } else if (save()) {
      accept();
    }
  });
  // Drops the changes to the department shown. Departments left earlier through the choice have
  // already been saved by then and stay so.
  connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
}

bool PremiumBandsWindow::prepare() {
  QApplication::restoreOverrideCursor();
  // On a child machine the choice is locked, so the window stays on the department that prepare()
  // picks.
  combo1_->setEnabled(!shared_.isChildMachine);
  files::DeptList fresh;
  // Reads into a local list, so a failed or empty read leaves the shared list as it was.
  if (!readDepartmentList(shared_.folder, fresh, dialogs_).usable() || fresh.count() == 0) {
    dialogs_.message(kindtexts::kNoDepartments);
    return false;
  }
  shared_.depts = std::move(fresh);
  // Falls back to the first department when the current one is not in the fresh list.
  // shared_.currentDept itself is not changed.
  const int first = shared_.depts.contains(shared_.currentDept) ? shared_.currentDept : 0;
  // Clearing, filling and setting the choice can each send currentIndexChanged. Without the flag
  // chooseDepartment() would try to save the form before this department is loaded; load() is
  // called once by hand instead.
  filling_ = true;
  combo1_->clear();
  combo1_->addItems(shared_.depts.names);
  combo1_->setCurrentIndex(first);
  load(first);
  filling_ = false;
  return true;
}

// The height can only be worked out once the window has its width, hence here and not in build().
// If the layout needs 760 at that width and the window is 700 high, it grows to 760; a window that
// is high enough stays as it is.
void PremiumBandsWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The wrapped texts need their full height at the width the window got.
  if (const int h = layout()->totalHeightForWidth(width()); h > height()) {
    setMinimumHeight(h);
    resize(width(), h);
  }
}

void PremiumBandsWindow::run() {
  if (!prepare()) return;
  exec();
}

// Makes dept the department shown and resets the state kept for it. An unusable department or an
// unreadable file still fills the form, with the defaults for a new department, so the widgets do
// not go on showing the previous one.
void PremiumBandsWindow::load(int dept) {
  shown_ = dept;
  damaged_ = false;
  edited_ = false;
  files::TimeBandSettings s;
  const QString name = shared_.depts.names.value(dept);
  const files::TimeBandRead r =
      shared_.depts.isUsable(dept) ? files::readTimeBands(shared_.folder, name, s) : files::TimeBandRead{};
  // A read that stopped late is not counted as failed: the values it delivered are kept and shown
  // instead of the defaults.
  const bool failed = !shared_.depts.isUsable(dept) || (!r.read.ok() && !r.stoppedLate);
  if (failed) s = newDepartmentTimeBands();
  // Means something only for a usable department, because otherwise no file was read and r is just
  // a default value. Both uses below therefore test isUsable() too.
  const bool exists = r.read.status != files::ReadResult::Status::Missing;
  // A missing file is no damage and gives no message, and neither does a partial read of an older
  // layout. damaged_ is decided apart from failed, so a file can be reported here while the values
  // read from it are shown.
  if (shared_.depts.isUsable(dept) && exists &&
      (r.read.status == files::ReadResult::Status::Failed ||
       (r.read.status == files::ReadResult::Status::Partial && !r.olderLayout))) {
    damaged_ = true;
    dialogs_.message(depttexts::kFileUnreadable.arg(shared_.folder.deptFile(name, QStringLiteral("jikan.dat"))), {},
                     ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
  }
  if (!shared_.depts.isUsable(dept))
    dialogs_.message(kindtexts::kUnusableDept.arg(name), {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
  form_.show(s);
  // Taken from the form rather than from s, so that anything the form itself changes while showing
  // the values is not mistaken for an edit by the user.
  shownStored_ = form_.stored();
  // Without jikan.dat the pay reads no bands at all, not the defaults shown:
  // they are a change to store.
  missingFile_ = shared_.depts.isUsable(dept) && !exists;
  refresh();
}

// An index below 0 means that nothing is chosen. Choosing the department already shown does
// nothing, so edits in progress are not reloaded over.
void PremiumBandsWindow::chooseDepartment(int index) {
  if (filling_ || index < 0 || index == shown_) return;
  // The department shown so far is saved without a question, unless its
  // file could not be read and nothing was changed: that file stays as it is.
  if (!(damaged_ && !edited_) && !save()) {
    // form_ still holds the old department, so the choice has to go back to it; otherwise the name
    // on screen would not belong to the values below.
    const QSignalBlocker b(combo1_);
    combo1_->setCurrentIndex(shown_);
    return;
  }
  load(index);
}

// False means that the caller must stay on the department shown; the user has then seen a message
// or answered no to a question. True also covers the case where nothing needed writing.
bool PremiumBandsWindow::save() {
  if (!shared_.depts.isUsable(shown_)) {
    if (shared_.depts.contains(shown_))
      dialogs_.message(kindtexts::kUnusableDept.arg(shared_.depts.names.value(shown_)), {}, ui::Dialogs::Buttons::Ok,
                       ui::Dialogs::Icon::Warning);
    return false;
  }
  if (!mayWrite()) return false;
  if (const std::optional<QString> failure = write()) {
    dialogs_.message(*failure, {}, ui::Dialogs::Buttons::Ok, ui::Dialogs::Icon::Warning);
    return false;
  }
  return true;
}

bool PremiumBandsWindow::mayWrite() {
  // The band names go into jikan.dat as CP932: a character it lacks is
  // named first, and いいえ stays on the department shown.
  const files::TimeBandSettings stored = form_.stored();
  // The same test as in write(), and the two have to stay alike: with nothing to write there is no
  // question either, and whatever is written has been asked about first.
  if (stored == shownStored_ && !missingFile_) return true;
  return ui::mayStoreUnheldCharacters(dialogs_, QStringList(stored.bandNames.begin(), stored.bandNames.end()));
}

// Returns the text of the failure, or nullopt when the file was written or needed no writing. It
// shows no message itself, because the ok button and save() present a failure differently.
std::optional<QString> PremiumBandsWindow::write() {
  // The boxes as shown: nothing to write (a file that could not be read
  // stays as it is).
  const files::TimeBandSettings stored = form_.stored();
  if (stored == shownStored_ && !missingFile_) return std::nullopt;
  const QString name = shared_.depts.names.value(shown_);
  // A failure returns before the state below is updated, so the changes still count as unsaved and
  // the next attempt writes them again.
  if (!files::writeTimeBands(shared_.folder, name, stored).ok)
    return kindtexts::kFileUnwritable.arg(shared_.folder.deptFile(name, QStringLiteral("jikan.dat")));
  // What was just written becomes the new point of comparison, so saving again without a further
  // edit writes nothing.
  shownStored_ = stored;
  missingFile_ = false;
  damaged_ = false;
  return std::nullopt;
}

// edited_ records that the user touched something, not that the values differ. Changing 30 to 45
// and back leaves it true, while write() compares the values and finds nothing to do.
void PremiumBandsWindow::userEdit() {
  if (refreshing_) return;
  edited_ = true;
  refresh();
}

// Rewrites every widget after each edit, because one change can show in several places: a band's
// time stands in its box and on both tabs, and a check box can decide whether others are enabled.
void PremiumBandsWindow::refresh() {
  refreshing_ = true;
  for (int box = 0; box < 4; ++box)
    for (int i = 0; i < TB::kBands; ++i) {
      const QString& t = form_.timeText(TB::TimeBox(box), i);
      setQuietly(time_[std::size_t(box)][std::size_t(i)], t);
      // The same text goes to both tabs: the start hour of band 3 is written to entries 3 and 8.
      tabLabels_[std::size_t(box)][std::size_t(i)]->setText(t);
      tabLabels_[std::size_t(box)][std::size_t(i + 5)]->setText(t);
    }
  for (auto& [slot, box] : premium_) setQuietly(box, form_.premiumText(slot));
  for (int i = 0; i < TB::kBands; ++i) {
    setQuietly(names_[std::size_t(i)], form_.names[std::size_t(i)]);
    setQuietly(breakHours_[std::size_t(i)], form_.breakHours[std::size_t(i)]);
    setQuietly(breakMinutes_[std::size_t(i)], form_.breakMinutes[std::size_t(i)]);
    setQuietly(breakLength_[std::size_t(i)], form_.breakLength[std::size_t(i)]);
  }
  setQuietly(text21_, form_.overtimeHours);
  setQuietly(text22_, form_.overtimeMinutes);
  setQuietly(text23_, form_.overtimePremium);
  // Array places without a label are null and are skipped.
  for (int l = 0; l < TB::kUnitLabels; ++l)
    if (unitLabels_[std::size_t(l)]) unitLabels_[std::size_t(l)]->setText(form_.unitLabel(l));

  const files::TimeBandSettings& s = form_.settings();
  // Any unit other than 0 selects the second button, so a stored 2 gives index 1 and stays inside
  // the array of two. This holds for all six pairs.
  checkQuietly(option1_[s.bandPremiumUnit != 0 ? 1 : 0], true);
  checkQuietly(option2_[s.holidayPremiumUnit != 0 ? 1 : 0], true);
  checkQuietly(option3_[s.saturdayPremiumUnit != 0 ? 1 : 0], true);
  checkQuietly(option6_[s.overtimePremiumUnit != 0 ? 1 : 0], true);
  checkQuietly(option4_[s.holidayTabPremiumUnit != 0 ? 1 : 0], true);
  checkQuietly(option5_[s.saturdayTabPremiumUnit != 0 ? 1 : 0], true);
  for (int c = 0; c < 2; ++c) {
    checkQuietly(check1_[std::size_t(c)], form_.checked(c));
    check1_[std::size_t(c)]->setEnabled(form_.checkEnabled(c));
  }
  // The boxes on the tabs were filled above even while hidden, so they are up to date as soon as
  // the tabs appear.
  tabs_->setVisible(form_.tabsVisible());
  refreshing_ = false;
}

}  // namespace kotori::masters
