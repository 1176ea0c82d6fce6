#include <gtest/gtest.h>

#include "files/textutil.h"

#include <QDate>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <limits>

#include <sys/resource.h>

using namespace kotori;

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
  return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace

TEST(TextUtil, daysInMonth) {
  struct Case {
    int year, month, days;
  };
  const Case cases[] = {
      {2000, 2, 29}, {1900, 2, 28}, {2007, 2, 28}, {2007, 12, 31}, {2004, 2, 29}, {2100, 2, 28},
      {2400, 2, 29}, {2007, 1, 31}, {2007, 3, 31}, {2007, 4, 30},  {2007, 5, 31}, {2007, 6, 30},
      {2007, 7, 31}, {2007, 8, 31}, {2007, 9, 30}, {2007, 10, 31}, {2007, 11, 30},
      {2007, 0, 0},  {2007, 13, 0}, {2007, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
  }
  // Agrees with the calendar for every month of four centuries.
  for (int year = 1600; year < 2000; ++year)
    for (int month = 1; month <= 12; ++month)
      ASSERT_EQ(daysInMonth(year, month), QDate(year, month, 1).daysInMonth()) << year << "-" << month;
}

TEST(TextUtil, HoursAndMinutes) {
  const std::pair<long long, const char*> cases[] = {
      {64, "1:04"}, {780, "13:00"}, {-5, "-0:05"}, {0, "0:00"}, {6000, "100:00"},
  };
  for (const auto& [minutes, text] : cases) {
    EXPECT_EQ(hoursMinutesText(minutes), QString::fromLatin1(text)) << minutes;
    EXPECT_EQ(shownMinutes(QString::fromLatin1(text)), minutes) << text;
  }
  // The smallest value has a magnitude too.
  EXPECT_EQ(hoursMinutesText(std::numeric_limits<long long>::min()), "-153722867280912930:08");
}

TEST(TextUtil, CommaRemoval) {
  struct Case {
    const char* text;
    const char* kanmaNuki;
    const char* csvMoji;
  };
  const Case cases[] = {
      {"", "", ""},
      {"1,2，3", "123", "12，3"},
      {"¥1,200", "¥1200", "1200"},
      {"\\1,200", "\\1200", "1200"},
      {"￥1,200", "￥1200", "1200"},
      {",,，，", "", "，，"},
      // look-alikes are kept: ideographic comma, small comma, full-width backslash
      {"あ、い﹐う＼", "あ、い﹐う＼", "あ、い﹐う＼"},
      {"東京都, 千代田区", "東京都 千代田区", "東京都 千代田区"},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(stripCommas(text), QString::fromUtf8(c.kanmaNuki)) << c.text;
    EXPECT_EQ(csvCellText(text), QString::fromUtf8(c.csvMoji)) << c.text;
  }
}

// Every character of the full-width figure block and the signs: each
// figure maps to its half-width form, every other character stays, and the
// long vowel mark is a minus only as a sign before a figure.
TEST(TextUtil, FullWidthFiguresBecomeHalfWidth) {
  const QString half = QStringLiteral("0123456789+-,.:");
  const QString full = QStringLiteral("０１２３４５６７８９＋－，．：");
  for (qsizetype i = 0; i < half.size(); ++i) EXPECT_EQ(halfWidthFigures(full.mid(i, 1)), half.mid(i, 1)) << i;
  EXPECT_EQ(halfWidthFigures(QString(QChar(0x2212))), QStringLiteral("-"));
  // Nothing else changes: the rest of the full-width block, kana, the yen sign,
  // blanks, the ideographic comma and full stop.
  for (char16_t u = 0xFF01; u <= 0xFF5E; ++u) {
    const QString c(QChar{u});
    if (full.contains(c)) continue;
    EXPECT_EQ(halfWidthFigures(c), c) << int(u);
  }
  for (const char* kept : {"ー", "ーあ", "ラーメン", "円", "￥", "　", "、", "。", "ーー"})
    EXPECT_EQ(halfWidthFigures(QString::fromUtf8(kept)), QString::fromUtf8(kept)) << kept;
  const std::pair<const char*, const char*> signs[] = {
      {"ー５", "-5"}, {"ー5", "-5"}, {"ー．５", "-.5"}, {"　ー１２", "　-12"}, {"１ー２", "1-2"}};
  for (auto [typed, read] : signs) EXPECT_EQ(halfWidthFigures(QString::fromUtf8(typed)), QString::fromUtf8(read)) << typed;
  EXPECT_EQ(typedNumberText(QStringLiteral("１，２００，０００")), QStringLiteral("1200000"));
  EXPECT_EQ(typedNumberText(QStringLiteral("１２：３０")), QStringLiteral("12:30"));
  EXPECT_EQ(typedNumberText(QStringLiteral("ラーメン,")), QStringLiteral("ラーメン"));
}

TEST(TextUtil, TextHozonWritesCodePageBytesAndOneLineEnd) {
  struct Case {
    const char* text;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"", QByteArray("\r\n")},
      {"a,b\r\n", QByteArray("a,b\r\n\r\n")},
      {"\"1\",\"x\"\r\n\"2\",\"y\"\r\n", QByteArray("\"1\",\"x\"\r\n\"2\",\"y\"\r\n\r\n")},
      {"〜¥−", QByteArray("\x81\x60\x5C\x81\x7C\r\n")},
      {"手当", QByteArray("\x8E\xE8\x93\x96\r\n")},
      {"ｶﾅ", QByteArray("\xB6\xC5\r\n")},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("export.csv");
  for (const Case& c : cases) {
    const SaveResult r = writeExportText(path, QString::fromUtf8(c.text));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(readAll(path), c.bytes) << c.text;
  }
  // Nothing but the target is left in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"export.csv"});
}

TEST(TextUtil, TextHozonReplacesALongerFileWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("export.csv");
  writeAll(path, QByteArray(1000, 'x'));
  ASSERT_TRUE(writeExportText(path, "ab").ok);
  EXPECT_EQ(readAll(path), QByteArray("ab\r\n"));
}

TEST(TextUtil, TextHozonFailureLeavesEverythingAsItWas) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());

  // The folder of the target is a regular file.
  const QString plainFile = dir.filePath("notafolder");
  writeAll(plainFile, QByteArray("keep\r\n"));
  SaveResult r = writeExportText(plainFile + "/export.csv", "new");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(static_cast<bool>(r));
  EXPECT_FALSE(r.message.isEmpty());
  EXPECT_EQ(readAll(plainFile), QByteArray("keep\r\n"));

  // The target is a folder.
  const QString folder = dir.filePath("folder");
  ASSERT_TRUE(QDir().mkdir(folder));
  r = writeExportText(folder, "new");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.isEmpty());
  EXPECT_TRUE(QFileInfo(folder).isDir());

  // A link at the path (here to a data file) is refused: what it points to
  // keeps its bytes, and the link stays a link.
  const QString dataFile = dir.filePath("misena.dat");
  writeAll(dataFile, QByteArray("old,\x82\xA0\r\n"));
  const QString link = dir.filePath("out.csv");
  ASSERT_TRUE(QFile::link(dataFile, link));
  r = writeExportText(link, "new");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(readAll(dataFile), QByteArray("old,\x82\xA0\r\n"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());

  EXPECT_FALSE(writeExportText(QString(), "new").ok);

  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{"folder", "misena.dat", "notafolder", "out.csv"}));
}

TEST(TextUtil, TextHozonOnANearlyFullDiskKeepsTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("export.csv");
  writeAll(path, QByteArray("old\r\n"));
  // Below Qt's own write buffer, so that only a checked flush notices; a file
  // size limit stands in for the full disk.
  QString text;
  for (int i = 0; i < 1200; ++i) text += QStringLiteral("社員%1,1000\n").arg(i);
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const SaveResult r = writeExportText(path, text);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.isEmpty());
  EXPECT_EQ(readAll(path), QByteArray("old\r\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"export.csv"});
}
