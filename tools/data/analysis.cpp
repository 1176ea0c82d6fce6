// kotori-data analysis KIND DATAROOT DEPT START END [MEASURE]
//   KIND menu (売れ筋メニュー) or traffic (集客状況), DATAROOT the data folder
//   (hnkotori) or the folder holding it, DEPT a department of its
//   misena.dat, START and END the period (YYYY-MM-DD), MEASURE visitors
//   (the default) or sales for the traffic analysis.
// Prints the ranking table as the analysis window's CSV file holds it
// (UTF-8 here), counted exactly as the window counts it with every
// condition at 全て. Exit status 1 (after the table) when a file of the
// department or the period is damaged.
#include "analysis/analysissession.h"
#include "files/datafolder.h"
#include "files/deptlist.h"
#include "files/options.h"
#include "tools/data/commands.h"

#include <QDir>
#include <QFileInfo>

namespace {

using namespace kotori;

int run(const QStringList& args) {
  const QString kind = args[0];
  if (kind != QLatin1String("menu") && kind != QLatin1String("traffic")) {
    tools::printErr(QStringLiteral("analysis: KIND must be menu or traffic\n"));
    return 2;
  }
  QDir root(args[1]);
  if (!root.exists()) {
    tools::printErr(QStringLiteral("analysis: %1: no such folder\n").arg(args[1]));
    return 2;
  }
  const QDate start = QDate::fromString(args[3], QStringLiteral("yyyy-MM-dd"));
  const QDate end = QDate::fromString(args[4], QStringLiteral("yyyy-MM-dd"));
  if (!start.isValid() || !end.isValid()) {
    tools::printErr(QStringLiteral("analysis: START and END must be days YYYY-MM-DD\n"));
    return 2;
  }
  const bool sales = args.size() > 5 && args[5] == QLatin1String("sales");
  if (args.size() > 5 && !sales && args[5] != QLatin1String("visitors")) {
    tools::printErr(QStringLiteral("analysis: MEASURE must be visitors or sales\n"));
    return 2;
  }
  files::SharedState shared;
  const QString base = tools::baseFolderOf(root);
  shared.folder = files::DataFolder(base);
  if (!files::readDeptList(shared.folder, shared.depts).ok()) {
    tools::printErr(QStringLiteral("analysis: misena.dat cannot be read in %1\n").arg(shared.folder.dataRoot()));
    return 1;
  }
  files::readOptions(shared.folder, shared.options);  // the first hour of the hourly grid; 0 without opt.dat
  const int index = static_cast<int>(shared.depts.names.indexOf(args[2]));
  if (index < 0) {
    tools::printErr(QStringLiteral("analysis: no department %1\n").arg(args[2]));
    return 2;
  }
  analysis::AnalysisSession session(kind == QLatin1String("menu") ? analysis::AnalysisKind::Menu
                                                                  : analysis::AnalysisKind::Traffic,
                                    shared);
  session.chooseDept(index);
  QStringList damaged = session.damagedFiles();
  if (sales) session.setDisplayItem(analysis::DisplayItem::Sales);
  analysis::CountConditions c;
  c.period = analysis::periodOf(start, end);
  if (!session.recompute(c)) {
    tools::printErr(QStringLiteral("analysis: the period must lie in the years 100 to 9999\n"));
    return 2;
  }
  damaged << session.damagedFiles();
  tools::printOut(session.rankingCsvText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  int status = 0;
  for (const QString& f : damaged) {
    tools::printErr(QStringLiteral("analysis: %1 cannot be read\n").arg(f));
    status = 1;
  }
  return status;
}

const tools::CommandRegistration reg{"analysis", "analysis KIND DATAROOT DEPT START END [MEASURE]", 5, 6, &run};

}  // namespace
