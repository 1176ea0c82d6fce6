/*
 * Keeps the figures of one analysis in step with what the grid and the exports show. A department
 * is chosen first, then recompute() counts the period, rank() turns the counts into rows and grid
 * cells, and rebuildSeries() finds the chosen item again among them. A change of measure or order
 * repeats just the last two steps on the stored counts. Grid row n stands for ranking row n − 1,
 * because row 0 is the heading.
 */
#include "analysis/analysissession.h"

#include "files/folderlisting.h"

#include <QFileInfo>

namespace kotori::analysis {

AnalysisSession::AnalysisSession(AnalysisKind kind, files::SharedState& shared) : kind_(kind), shared_(shared) {
  heading_.kind = kind;
  counts_.kind = kind;
  ranking_.kind = kind;
  fillRankingGrid(ranking_, grid_);
}

QString AnalysisSession::deptName() const {
  return shared_.depts.contains(dept_) ? shared_.depts.names.value(dept_) : QString();
}

bool AnalysisSession::chooseDept(int index) {
  if (!shared_.depts.contains(index) || index >= shared_.depts.names.size()) return false;
  dept_ = index;
  shared_.currentDept = index;
  damaged_.clear();
  series_ = ItemSeries{};  // another department's item is no item here
  series_.kind = kind_;
  const QString name = deptName();
  const files::DataFolder& folder = shared_.folder;
  // The store's folder holds years of month files: it is listed once for
  // whichever of its master files is missing.
  const files::FolderListingScope listing;
  // A Failed read is listed; any other status passes without a note. The list was emptied above,
  // so it names this department's files alone.
  auto note = [&](const files::ReadResult& r, const QString& file) {
    if (r.status == files::ReadResult::Status::Failed) damaged_ << folder.deptFile(name, file);
  };
  files::ReadResult r;
  closingDays_ = files::loadClosingDays(folder, name, &r);
  note(r, QStringLiteral("simebi.dat"));
  menu_ = {};
  note(files::readMenuItems(folder, name, menu_), QStringLiteral("menud.dat"));
  classes_ = {};
  note(files::readMenuClasses(folder, name, classes_), QStringLiteral("mbun.dat"));
  return true;
}

QStringList AnalysisSession::menuClassTexts() const {
  QStringList t{QStringLiteral("全て")};
  for (const files::MenuClass& c : classes_.classes) t << c.name;
  return t;
}

bool AnalysisSession::recompute(const CountConditions& conditions, int menuClass) {
  if (dept_ < 0 || !periodValid(conditions.period)) return false;
  PeriodRead read;
  counts_ = countPeriod(shared_.folder, deptName(), kind_, conditions, &read);
  damaged_ = read.damagedFiles;
  computed_ = true;
  ++runs_;
  // The traffic analysis takes no menu class, so it is held at 0, the place of 全て in
  // menuClassTexts(); an index past that list falls back to the same text below.
  menuClass_ = kind_ == AnalysisKind::Menu ? menuClass : 0;
  heading_.conditions = conditions;
  heading_.menuClassText = menuClassTexts().value(menuClass_, QStringLiteral("全て"));
  // rank() has to come first: rebuildSeries() looks the chosen item up in the new rows.
  rank();
  rebuildSeries();
  return true;
}

void AnalysisSession::rank() {
  if (kind_ == AnalysisKind::Menu)
    ranking_ = rankMenuItems(counts_, menu_, classes_, menuClass_);
  else
    ranking_ = rankHours(counts_, displayItem_, displayOrder_, shared_.options.hourlyStartHour);
  fillRankingGrid(ranking_, grid_);
  if (ranking_.count() > 0) grid_.setCurrentCell(ranking_.count(), 0);  // the last row, as after the fill
}

void AnalysisSession::rebuildSeries() {
  if (!series_.chosen) return;
  const int item = series_.item;
  // A menu row must match in item and listPosition, an hour row in item alone, so putting the
  // hours in another order keeps the choice.
  for (const RankRow& row : ranking_.rows)
    if (row.item == item && (kind_ == AnalysisKind::Traffic || row.listPosition == series_.listPosition)) {
      series_ = seriesOf(counts_, row, axis_, displayItem_);
      grid_.setCurrentCell(chosenRow(), 0);
      return;
    }
  series_ = ItemSeries{};
  series_.kind = kind_;
  series_.axis = axis_;
}

void AnalysisSession::setDisplayItem(DisplayItem item) {
  if (kind_ != AnalysisKind::Traffic) return;
  displayItem_ = item;
  rank();
  rebuildSeries();
}

void AnalysisSession::setDisplayOrder(DisplayOrder order) {
  if (kind_ != AnalysisKind::Traffic) return;
  displayOrder_ = order;
  rank();
  rebuildSeries();
}

bool AnalysisSession::chooseRow(int gridRow) {
  if (gridRow < 1 || gridRow > ranking_.count()) return false;
  grid_.setCurrentCell(gridRow, 0);
  series_ = seriesOf(counts_, ranking_.rows[std::size_t(gridRow - 1)], axis_, displayItem_);
  return true;
}

void AnalysisSession::setAxis(Axis axis) {
  axis_ = axis;
  if (series_.chosen) {
    rebuildSeries();
    return;
  }
  // rank() leaves the current cell on the last row, so that row is charted unless the cell was
  // moved since.
  const int row = grid_.currentRow();
  if (row >= 1) chooseRow(row);
}

int AnalysisSession::chosenRow() const {
  if (!series_.chosen) return -1;
  for (int i = 0; i < ranking_.count(); ++i) {
    const RankRow& r = ranking_.rows[std::size_t(i)];
    if (r.item == series_.item && (kind_ == AnalysisKind::Traffic || r.listPosition == series_.listPosition))
      return i + 1;
  }
  return -1;
}

AnalysisHeading AnalysisSession::heading() const {
  // heading_ keeps the conditions of the last recompute(); the measure, the order and the row
  // count are filled in from the present state.
  AnalysisHeading h = heading_;
  h.displayItem = displayItem_;
  h.displayOrder = displayOrder_;
  h.rankCount = ranking_.count();
  h.itemText = series_.chosen ? series_.itemName : QString();
  h.axis = series_.chosen ? series_.axis : axis_;
  return h;
}

}  // namespace kotori::analysis
