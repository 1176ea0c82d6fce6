#pragma once
// The state of one analysis window without the window: the department and
// its menu tables, the figures of the last recalculation together with the
// conditions they were computed with, the ranking, the grid and the chosen
// item's series. The window passes its controls' values in; tests drive it
// directly.
//
// Every recalculation reads the months of the period again, ranks, and
// rebuilds the chosen item's series from the new figures (or drops it when
// the item is no longer ranked), so nothing of an earlier run is shown or
// exported under the new heading.
#include "analysis/analysiscsv.h"
#include "analysis/heading.h"
#include "analysis/ranking.h"
#include "files/closingdays.h"
#include "files/sharedstate.h"
#include "ui/grid.h"

namespace kotori::analysis {

class AnalysisSession {
 public:
  AnalysisSession(AnalysisKind kind, files::SharedState& shared);

  AnalysisKind kind() const { return kind_; }
  files::SharedState& shared() { return shared_; }

  // Makes the department current for the whole program and loads its
  // closing days, menu items and menu classes (each table emptied first, so
  // no other department's entries remain). False, nothing changed, for an
  // index outside the list. Files that exist but cannot be read are listed
  // in damagedFiles().
  bool chooseDept(int index);
  int dept() const { return dept_; }
  QString deptName() const;
  const files::MenuItemList& menu() const { return menu_; }
  const files::MenuClassList& classes() const { return classes_; }
  const files::ClosingDays& closingDays() const { return closingDays_; }
  // "全て", then each class's name.
  QStringList menuClassTexts() const;

  // Reads and counts the period under the conditions, then ranks. Nothing
  // happens without a department or with a period that is not two dates of
  // the years 100 to 9999 (false).
  bool recompute(const CountConditions& conditions, int menuClass = 0);
  bool computed() const { return computed_; }
  int runs() const { return runs_; }
  const CountConditions& computedConditions() const { return heading_.conditions; }
  const AnalysisCounts& counts() const { return counts_; }
  // Damaged files met by the last department choice or recalculation.
  const QStringList& damagedFiles() const { return damaged_; }

  // Traffic analysis: the measure and the order; ranks again from the
  // figures already counted.
  void setDisplayItem(DisplayItem item);
  void setDisplayOrder(DisplayOrder order);
  DisplayItem displayItem() const { return displayItem_; }
  DisplayOrder displayOrder() const { return displayOrder_; }

  // The grid row clicked (1 and on; the heading row 0 does nothing): its
  // item's series by the current axis. False when the row has no item.
  bool chooseRow(int gridRow);
  // The axis: the chosen item's series again (with no item chosen, that of
  // the grid's last row).
  void setAxis(Axis axis);
  Axis axis() const { return axis_; }
  // The grid row of the chosen item, or -1.
  int chosenRow() const;

  const Ranking& ranking() const { return ranking_; }
  const ItemSeries& series() const { return series_; }
  const ui::GridModel& grid() const { return grid_; }
  ui::GridModel& grid() { return grid_; }

  // The heading of the figures shown.
  AnalysisHeading heading() const;
  QString rankingCsvText() const { return rankingCsv(heading(), grid_); }
  QString seriesCsvText() const { return seriesCsv(heading(), series_); }

 private:
  void rank();
  void rebuildSeries();

  AnalysisKind kind_;
  files::SharedState& shared_;
  int dept_ = -1;
  files::MenuItemList menu_;
  files::MenuClassList classes_;
  files::ClosingDays closingDays_;
  QStringList damaged_;

  bool computed_ = false;
  int runs_ = 0;
  int menuClass_ = 0;
  AnalysisCounts counts_;
  AnalysisHeading heading_;  // conditions and class text as computed
  DisplayItem displayItem_ = DisplayItem::Visitors;
  DisplayOrder displayOrder_ = DisplayOrder::ByRank;
  Axis axis_ = Axis::Day;
  Ranking ranking_;
  ItemSeries series_;
  ui::GridModel grid_;
};

}  // namespace kotori::analysis
