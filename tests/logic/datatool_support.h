#pragma once
// One run of kotori-data for the tests of its commands: the exit status and
// what it printed (UTF-8).
#include <QProcess>
#include <QString>
#include <QStringList>

namespace datatool_support {

struct ToolRun {
  int exitCode = -1;
  QString out, err;
};

inline ToolRun tool(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(KOTORI_DATA_TOOL), args);
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace datatool_support
