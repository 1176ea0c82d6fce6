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
  files::SharedState shared;
  QDate start, end;
  if (const int s = tools::dataFolderArg("analysis", args[1], shared.folder)) return s;
  if (const int s = tools::dayArg("analysis", "START", args[3], start)) return s;
  if (const int s = tools::dayArg("analysis", "END", args[4], end)) return s;
  const bool sales = args.size() > 5 && args[5] == QLatin1String("sales");
  if (args.size() > 5 && !sales && args[5] != QLatin1String("visitors")) {
    tools::printErr(QStringLiteral("analysis: MEASURE must be visitors or sales\n"));
    return 2;
  }
  int index = -1;
  if (const int s = tools::departmentArg("analysis", shared.folder, args[2], shared.depts, index)) return s;
  QStringList damaged;
  // The first hour of the hourly grid; 0 without opt.dat (as in a new one).
  if (!tools::readCommandOptions(shared.folder, shared.options))
    damaged << shared.folder.rootFile(QStringLiteral("opt.dat"));
  analysis::AnalysisSession session(kind == QLatin1String("menu") ? analysis::AnalysisKind::Menu
                                                                  : analysis::AnalysisKind::Traffic,
                                    shared);
  session.chooseDept(index);
  damaged << session.damagedFiles();
  if (sales) session.setDisplayItem(analysis::DisplayItem::Sales);
  analysis::CountConditions c;
  c.period = analysis::periodOf(start, end);
  if (!session.recompute(c)) {
    tools::printErr(QStringLiteral("analysis: the period must lie in the years 100 to 9999\n"));
    return 2;
  }
  damaged << session.damagedFiles();
  tools::printOut(session.rankingCsvText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  damaged.removeDuplicates();
  return tools::reportDamaged("analysis", damaged);
}

const tools::CommandRegistration reg{"analysis", "analysis menu|traffic DATAROOT DEPT START END [visitors|sales]", 5, 6,
                                     &run};

}  // namespace
