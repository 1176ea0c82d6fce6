#pragma once
// The date-entry group as a widget: a year box txy, a month box txm and a
// day box txd, each with its spinner (VSy, VSm, VSd, the up arrow counting
// up) and its caption 年, 月, 日, and the weekday label Label6. The boxes
// and spinners stay consistent through ui::DateEntryGroup: a day runs
// over into the next or previous month, a month into the next or previous
// year, and a day the month does not have is pulled back.
//
// A window adds what it does with the date by connecting to changed(),
// which is emitted after every change of a box or a spinner by the user.
//
//   auto* date = new ui::DateEntryWidget(ui::DateEntryGroup::Boxes::MonthDay, 1999, this);
//   date->showDate(1999, 3, 31);
//   connect(date, &ui::DateEntryWidget::changed, this, [this] { ... date->group().month() ... });
#include "ui/dateentry.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace kotori::ui {

class Stepper;

class DateEntryWidget : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    int fixedYear = 0;          // the year of a group without a year box
    bool weekdayLabel = true;   // Label6 visible
    bool captions = true;       // 年, 月, 日 after the boxes
    int captionGap = 4;         // pixels after each caption (a tight row may take 0)
    int pageStep = 1;           // a click beside a spinner's handle (100 goes straight to the end)
    bool leadingBlank = false;  // a box set by its spinner shows " 1" (DateEntryGroup::setLeadingBlank)
  };

  DateEntryWidget(ui::DateEntryGroup::Boxes boxes, Options options, QWidget* parent = nullptr);
  explicit DateEntryWidget(ui::DateEntryGroup::Boxes boxes = ui::DateEntryGroup::Boxes::YearMonthDay,
                           QWidget* parent = nullptr);

  // A stored date typed into the boxes, year first; changed() is not emitted.
  void showDate(int year, int month, int day);
  // Takes over a group worked out elsewhere and shows it (keeping this
  // widget's leading-blank setting); changed() is not emitted.
  void setGroup(const ui::DateEntryGroup& group);

  ui::DateEntryGroup& group() { return group_; }
  const ui::DateEntryGroup& group() const { return group_; }

  QLineEdit* yearBox() const { return txy_; }   // null without a year box
  QLineEdit* monthBox() const { return txm_; }
  QLineEdit* dayBox() const { return txd_; }    // null without a day box
  Stepper* yearSpinner() const { return vsy_; }
  Stepper* monthSpinner() const { return vsm_; }
  Stepper* daySpinner() const { return vsd_; }
  QLabel* weekdayLabel() const { return label6_; }

 signals:
  void changed();

 private:
  void build(const Options& options);
  void refresh();
  void showBoxes();

  ui::DateEntryGroup group_;
  QLineEdit* txy_ = nullptr;
  QLineEdit* txm_ = nullptr;
  QLineEdit* txd_ = nullptr;
  Stepper* vsy_ = nullptr;
  Stepper* vsm_ = nullptr;
  Stepper* vsd_ = nullptr;
  QLabel* label6_ = nullptr;
};

}  // namespace kotori::ui
