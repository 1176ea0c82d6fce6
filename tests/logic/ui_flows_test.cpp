// The print and export frames, run against scripted dialogs and the
// recording printer.
#include <gtest/gtest.h>

#include "files/cp932.h"
#include "ui/exportflow.h"
#include "ui/printjob.h"
#include "ui/recordingprinter.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <stdexcept>

using namespace kotori::ui;
using Answer = Dialogs::Answer;
using Buttons = Dialogs::Buttons;
using Icon = Dialogs::Icon;
using Kind = ScriptedDialogs::Kind;
using Outcome = RecordingPrinter::Outcome;

namespace {

// Turns a text into UTF-8 that gtest can stream into its failure messages.
std::string s(const QString& q) { return q.toStdString(); }

// Lets whole pages be compared with a std::vector of literals, and a mismatch is printed line by
// line in readable form.
std::vector<std::string> strings(const QStringList& list) {
  std::vector<std::string> out;
  for (const QString& q : list) out.push_back(q.toStdString());
  return out;
}

// Opened without the Text flag, so "\r\n" comes back as it stands in the file. A file that cannot
// be opened gives empty bytes, the same as an empty file.
QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Replaces any earlier content. True only when the whole array was taken; the file is closed as f
// goes out of scope.
bool writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Notes how many print jobs had begun when each message was shown, so a
// test can tell the reminder came before the printer dialog.
class WatchingDialogs : public ScriptedDialogs {
 public:
  // Keeps a reference, so the printer must be declared before these dialogs and outlive them.
  explicit WatchingDialogs(const RecordingPrinter& printer) : printer_(printer) {}
  Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon,
                 int defaultButton, Escape escape) override {
    // Noted before the call is passed on; the answer itself still comes from the script.
    jobsAtMessage.push_back(printer_.jobs);
    return ScriptedDialogs::message(text, title, buttons, icon, defaultButton, escape);
  }
  // One entry for each message box, in the order shown. Inputs and file dialogs add nothing here.
  std::vector<int> jobsAtMessage;

 private:
  const RecordingPrinter& printer_;
};

// Leaves distinct marks on both sides of newPage, so a test can tell which page each drawing call
// was recorded on.
void drawTwoPages(PrintSurface& p) {
  p.setPageUnits(2100, 2970);
  p.text(100, 200, QStringLiteral("合計"), Font{QStringLiteral("MS 明朝"), 10});
  p.line(0, 0, 100, 0);
  p.newPage();
  p.box(10, 20, 30, 40, 2, Rgb{255, 0, 0});
}

}  // namespace

// --- Scripted dialogs ------------------------------------------------------

TEST(ScriptedDialogs, UnscriptedCallsTakeTheirDefaultAndAreMarked) {
  // defaultButton counts from 0 in the order of the set's buttons: for YesNoCancel, 2 means
  // Cancel, and 7 names no button at all.
  struct Case {
    Buttons buttons;
    int defaultButton;
    Answer expected;
  } cases[] = {
      {Buttons::Ok, 0, Answer::Ok},
      {Buttons::OkCancel, 0, Answer::Ok},
      {Buttons::OkCancel, 1, Answer::Cancel},
      {Buttons::YesNo, 0, Answer::Yes},
      {Buttons::YesNo, 1, Answer::No},
      {Buttons::YesNoCancel, 2, Answer::Cancel},
      {Buttons::YesNoCancel, 7, Answer::Yes},  // out of range: the first button
  };
  for (const Case& c : cases) {
    ScriptedDialogs d;
    EXPECT_EQ(d.message(QStringLiteral("?"), {}, c.buttons, Icon::None, c.defaultButton), c.expected)
        << s(toString(c.buttons)) << " default " << c.defaultButton;
    EXPECT_FALSE(d.allScripted());
    // The title was passed empty, so the log must show the application's title in its place.
    EXPECT_EQ(d.log.at(0).title, kAppTitle);
  }

  // Without a script the other dialogs act as if cancelled: no value from the input, an empty path
  // from the two choosers.
  ScriptedDialogs d;
  EXPECT_EQ(d.input(QStringLiteral("名前"), {}), std::nullopt);
  EXPECT_EQ(d.saveFile({}, kCsvFilter, QStringLiteral("/tmp")), QString());
  EXPECT_EQ(d.chooseFolder({}, QStringLiteral("/tmp")), QString());
  EXPECT_FALSE(d.allScripted());
  // One mark for each of the three calls above.
  EXPECT_EQ(d.problems().count(QStringLiteral("unscripted")), 3) << s(d.problems());
}

TEST(ScriptedDialogs, AnswersAreTakenInOrderPerKind) {
  ScriptedDialogs d;
  // Answers, typed texts and chosen paths wait in separate queues. The input below is shown first
  // although the answers were queued before its text; order matters only within a kind. A queued
  // nullopt is a scripted cancel, not a gap in the script.
  d.answer(Answer::No).answer(Answer::Cancel);
  d.type(QStringLiteral("秘密")).type(std::nullopt);
  d.choose(QStringLiteral("/a.csv"));

  // The last argument masks the input, which the log must show further down.
  EXPECT_EQ(d.input(QStringLiteral("パスワード"), QStringLiteral("ログイン"), {}, true),
            QStringLiteral("秘密"));
  EXPECT_EQ(d.message(QStringLiteral("保存しますか"), QStringLiteral("確認"), Buttons::YesNoCancel),
            Answer::No);
  EXPECT_EQ(d.saveFile({}, kCsvFilter, {}), QStringLiteral("/a.csv"));
  EXPECT_EQ(d.message(QStringLiteral("続けますか"), {}, Buttons::OkCancel), Answer::Cancel);
  EXPECT_EQ(d.input(QStringLiteral("名前"), {}), std::nullopt);
  // The two checks look in opposite directions: no dialog went without a script, and no answer was
  // left without a dialog.
  EXPECT_TRUE(d.allScripted()) << s(d.problems());
  EXPECT_EQ(d.unusedAnswers(), 0);

  const auto& login = d.log.at(0);
  EXPECT_EQ(login.kind, Kind::Input);
  EXPECT_TRUE(login.masked);
  EXPECT_EQ(login.title, QStringLiteral("ログイン"));
  // The log runs in the order the dialogs were shown, whatever their kind, so entry 1 is the first
  // message and entry 0 the input.
  EXPECT_EQ(d.log.at(1).buttons, Buttons::YesNoCancel);
  EXPECT_EQ(d.log.at(1).title, QStringLiteral("確認"));
}

TEST(ScriptedDialogs, AnAnswerThatFitsNoButtonWaitsForItsQuestion) {
  ScriptedDialogs d;
  d.answer(Answer::No);
  // An unexpected OK box must not eat the answer meant for the question.
  EXPECT_EQ(d.message(QStringLiteral("お知らせ")), Answer::Ok);
  EXPECT_EQ(d.message(QStringLiteral("削除しますか"), {}, Buttons::YesNo), Answer::No);
  // The OK box took its default and is marked unscripted, so the surprise still shows even though
  // the question got its answer.
  EXPECT_FALSE(d.log.at(0).scripted);
  EXPECT_TRUE(d.log.at(1).scripted);
}

// --- Print frame -------------------------------------------------------------

TEST(PrintJob, RemindsOfTheOrientationBeforeThePrinterDialog) {
  // begin is the first line the printer should log. The spaces at the end of the reminders are
  // part of the expected text.
  struct Case {
    Orientation orientation;
    QString reminder;
    const char* begin;
  } cases[] = {
      {Orientation::Landscape, QStringLiteral("印刷の向きを横に指定してください    "),
       "begin Landscape \"日報\""},
      {Orientation::Portrait, QStringLiteral("印刷の向きを縦に指定してください    "),
       "begin Portrait \"日報\""},
  };
  for (const Case& c : cases) {
    RecordingPrinter printer;
    WatchingDialogs dialogs(printer);
    dialogs.answer(Answer::Ok);
    EXPECT_TRUE(runPrintJob(dialogs, printer, c.orientation, QStringLiteral("日報"), drawTwoPages));

    ASSERT_EQ(dialogs.log.size(), 1u) << s(dialogs.transcript());
    const auto& m = dialogs.log[0];
    EXPECT_EQ(m.text, c.reminder);
    EXPECT_EQ(m.title, kAppTitle);
    EXPECT_EQ(m.buttons, Buttons::Ok);
    // One message, shown while the count of print jobs was still 0. Had the printer been started
    // first, the entry would be 1.
    EXPECT_EQ(dialogs.jobsAtMessage, std::vector<int>{0});
    // value(0) gives an empty text when nothing was logged, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(s(printer.log.value(0)), c.begin);
    EXPECT_EQ(printer.orientation, c.orientation);
    EXPECT_TRUE(dialogs.allScripted()) << s(dialogs.problems());
  }
}

TEST(PrintJob, WithoutReminderAsksNothing) {
  RecordingPrinter printer;
  ScriptedDialogs dialogs;
  // The final false turns the reminder off. No answer is queued, as no dialog should come.
  EXPECT_TRUE(runPrintJob(dialogs, printer, Orientation::Landscape, QStringLiteral("給与一覧表"),
                          drawTwoPages, false));
  EXPECT_TRUE(dialogs.log.empty()) << s(dialogs.transcript());
  EXPECT_TRUE(printer.ended);
}

TEST(PrintJob, SuccessDrawsEveryPageAndEndsTheDocument) {
  RecordingPrinter printer;
  ScriptedDialogs dialogs;
  dialogs.answer(Answer::Ok);
  EXPECT_TRUE(runPrintJob(dialogs, printer, Orientation::Portrait, QStringLiteral("日報"), drawTwoPages));

  // ASSERT, because pages[0] and pages[1] are read below.
  ASSERT_EQ(printer.pageCount(), 2);
  // newPage is recorded as the last entry of the page it closes, so the second page starts
  // directly with the box.
  EXPECT_EQ(strings(printer.pages[0]),
            (std::vector<std::string>{"units 2100x2970", "text 100,200 \"合計\" MS 明朝 10pt",
                                      "line 0,0-100,0 1px", "newPage"}));
  EXPECT_EQ(strings(printer.pages[1]), (std::vector<std::string>{"box 10,20 30x40 2px #ff0000"}));
  EXPECT_EQ(printer.log.back(), QStringLiteral("end"));
  EXPECT_TRUE(printer.ended);
  EXPECT_FALSE(printer.aborted);
  EXPECT_EQ(dialogs.messageTexts().size(), 1);  // the reminder only
}

TEST(PrintJob, CancelledPrinterDialogEndsSilently) {
  RecordingPrinter printer;
  printer.simulate(Outcome::Cancel);
  ScriptedDialogs dialogs;
  dialogs.answer(Answer::Ok);
  // Set by the drawing function alone, so it proves that the function was not called after the
  // cancel.
  bool drew = false;
  EXPECT_FALSE(runPrintJob(dialogs, printer, Orientation::Landscape, QStringLiteral("シフト表"),
                           [&](PrintSurface&) { drew = true; }));
  EXPECT_FALSE(drew);
  // The orientation reminder had already been shown; the cancel itself must add no message.
  EXPECT_EQ(dialogs.messageTexts(), QStringList{kLandscapeReminder}) << s(dialogs.transcript());
  EXPECT_FALSE(printer.log.contains(QStringLiteral("end")));
  EXPECT_EQ(printer.pageCount(), 0);
}

TEST(PrintJob, AnyFailureAfterTheDialogShowsTheOneMessage) {
  struct Case {
    const char* name;
    Outcome outcome;
    bool drawThrows;
    // Only a failure in the middle of drawing aborts. A document that could not start has nothing
    // to drop, and one that fails at its end is already past the drawing.
    bool expectAborted;
  } cases[] = {
      {"document cannot start", Outcome::FailToStart, false, false},
      {"printer fails while drawing", Outcome::FailWhileDrawing, false, true},
      {"error while the page is built", Outcome::Print, true, true},
      {"end of the document fails", Outcome::FailAtEnd, false, false},
  };
  for (const Case& c : cases) {
    RecordingPrinter printer;
    printer.simulate(c.outcome);
    ScriptedDialogs dialogs;
    // One Ok for the reminder and one for the error message.
    dialogs.answer(Answer::Ok).answer(Answer::Ok);
    const bool printed = runPrintJob(dialogs, printer, Orientation::Portrait, QStringLiteral("明細"),
                                     [&](PrintSurface& p) {
                                       p.text(0, 0, QStringLiteral("明細"), Font{{}, 9});
                                       // Thrown after a first text was drawn, so the page is half
                                       // built. The exception must not leave runPrintJob, which
                                       // reports it with the same message as a printer fault and
                                       // returns false.
                                       if (c.drawThrows) throw std::out_of_range("row");
                                     });
    EXPECT_FALSE(printed) << c.name;
    EXPECT_EQ(dialogs.messageTexts(),
              (QStringList{kPortraitReminder, QStringLiteral("プリンターが接続されていません")}))
        << c.name << "\n" << s(dialogs.transcript());
    ASSERT_EQ(dialogs.log.size(), 2u) << c.name;
    EXPECT_EQ(dialogs.log[1].title, kAppTitle) << c.name;
    EXPECT_EQ(dialogs.log[1].buttons, Buttons::Ok) << c.name;
    EXPECT_TRUE(dialogs.allScripted()) << c.name << "\n" << s(dialogs.problems());
    // Holds for the failure at the end too: ended means the document was finished successfully.
    EXPECT_FALSE(printer.ended) << c.name;
    // A document that failed while it was drawn is dropped, not ended.
    EXPECT_EQ(printer.aborted, c.expectAborted) << c.name;
    // Limited to the aborted cases, since in the last case the end was at least attempted.
    if (c.expectAborted) {
      EXPECT_FALSE(printer.log.contains(QStringLiteral("end"))) << c.name;
    }
  }
}

TEST(RecordingPrinter, TextSizesFollowThePageUnitsOfTheirAxis) {
  RecordingPrinter printer;
  auto surface = printer.begin(Orientation::Portrait, QStringLiteral("x"));
  ASSERT_TRUE(surface);
  const Font font{{}, 10};
  surface->setPageUnits(2100, 2970);  // tenths of a millimetre on A4
  // 合 and 計 count one em each, a and b half an em each: 2 + 2 × 0.5 = 3.
  const double w = surface->textWidth(QStringLiteral("合計ab"), font);  // 3 ems
  const double h = surface->textHeight(font);
  // 2100 units across 210 mm make ten units to the millimetre. One em is 10 × 25.4 / 72 = 3.53 mm,
  // or 35.28 units, so three are about 105.83.
  EXPECT_NEAR(w, 3 * 10 * 25.4 / 72 * 10, 0.01);  // 10pt = 3.53 mm
  EXPECT_NEAR(h, 10 * 25.4 / 72 * 10, 0.01);
  // The same page height in half as many units: the text height falls from 35.28 to 17.64 units,
  // while the width stays, as the horizontal units have not changed.
  surface->setPageUnits(2100, 1485);  // the vertical axis at half the scale
  EXPECT_NEAR(surface->textWidth(QStringLiteral("合計ab"), font), w, 1e-9);
  EXPECT_NEAR(surface->textHeight(font), h / 2, 1e-9);
}

// --- CSV export --------------------------------------------------------------

class ExportCsv : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without its
  // folder.
  void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
  QString path(const QString& name) const { return tmp.filePath(name); }

  // gtest makes a new fixture for each test, so the folder starts empty and the dialogs start
  // without script or log.
  QTemporaryDir tmp;
  ScriptedDialogs dialogs;
};

TEST_F(ExportCsv, CancelledSaveDialogEndsSilently) {
  // An empty path is how the save dialog reports a cancel.
  dialogs.choose({});
  EXPECT_FALSE(exportCsv(dialogs, tmp.path(), QStringLiteral("a,b")));
  ASSERT_EQ(dialogs.log.size(), 1u) << s(dialogs.transcript());
  const auto& c = dialogs.log[0];
  EXPECT_EQ(c.kind, Kind::SaveFile);
  EXPECT_EQ(c.filter, QStringLiteral("csvﾌｧｲﾙ (*.csv)|*.csv"));
  EXPECT_EQ(c.startFolder, tmp.path());
  EXPECT_TRUE(QDir(tmp.path()).isEmpty());
}

TEST_F(ExportCsv, NoToOverwriteAsksForAnotherFileAndKeepsTheOld) {
  const QString target = path(QStringLiteral("売上.csv"));
  ASSERT_TRUE(writeAll(target, "old\r\n"));
  // The No leads back to the save dialog, so a second choice is needed; its empty path ends the
  // export. The log must therefore read save dialog, question, save dialog.
  dialogs.choose(target).answer(Answer::No).choose({});

  EXPECT_FALSE(exportCsv(dialogs, tmp.path(), QStringLiteral("新しい,行")));
  EXPECT_EQ(readAll(target), QByteArray("old\r\n"));

  ASSERT_EQ(dialogs.log.size(), 3u) << s(dialogs.transcript());
  const auto& q = dialogs.log[1];
  EXPECT_EQ(q.text, QStringLiteral("そのファイルは存在します。書き換えますか？"));
  EXPECT_EQ(q.title, QStringLiteral("上書確認"));
  EXPECT_EQ(q.buttons, Buttons::YesNo);
  EXPECT_EQ(q.icon, Icon::Question);
  EXPECT_EQ(q.defaultButton, 0);
  EXPECT_EQ(dialogs.log[2].kind, Kind::SaveFile);
  EXPECT_TRUE(dialogs.allScripted()) << s(dialogs.problems());
}

TEST_F(ExportCsv, YesToOverwriteReplacesTheFile) {
  const QString target = path(QStringLiteral("売上.csv"));
  // Longer than what replaces it, 21 bytes against 11, so any rest of the old content left behind
  // would show.
  ASSERT_TRUE(writeAll(target, "old old old old old\r\n"));
  dialogs.choose(target).answer(Answer::Yes).answer(Answer::Ok);

  EXPECT_TRUE(exportCsv(dialogs, tmp.path(), QStringLiteral("日付,金額")));
  // The text has no line end of its own; the export adds the "\r\n".
  EXPECT_EQ(readAll(target), kotori::cp932::encode(QStringLiteral("日付,金額")) + "\r\n");
  EXPECT_EQ(dialogs.messageTexts(), (QStringList{kOverwriteQuestion, QStringLiteral("ﾌｧｲﾙ処理に成功しました")}));
  EXPECT_TRUE(dialogs.allScripted()) << s(dialogs.problems());
}

TEST_F(ExportCsv, WriteFailureIsReported) {
  // Sets up the targets that must fail. "plain" serves twice, as a parent that is no folder and as
  // the file a link points to.
  ASSERT_TRUE(writeAll(path(QStringLiteral("plain")), "x"));
  ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("folder.csv")));
  // A link to a file elsewhere, and one to nothing: never followed.
  ASSERT_TRUE(QFile::link(path(QStringLiteral("plain")), path(QStringLiteral("link.csv"))));
  // "nowhere" is never created, so this link leads to nothing.
  ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere")), path(QStringLiteral("dangling.csv"))));
  struct Case {
    const char* name;
    QString target;
    QString said;
    // One answer for each message expected, so the length also checks the number of messages. The
    // link to a file counts as existing and brings the overwrite question first, hence its Yes;
    // the other three go straight to the error.
    std::vector<Answer> answers;
  } cases[] = {
      // Permission bits do not stop root, a regular file as parent does.
      {"parent is a file", path(QStringLiteral("plain/out.csv")),
       QStringLiteral("ディスクが一杯か何かの理由でファイルを書き込めません"), {Answer::Ok}},
      // A folder of that name is no file to overwrite: no question, and the write fails, saying why.
      {"name of a folder", path(QStringLiteral("folder.csv")), kWriteRefusedNotAFile, {Answer::Ok}},
      {"link to a file", path(QStringLiteral("link.csv")), kWriteRefusedLink, {Answer::Yes, Answer::Ok}},
      {"link to nothing", path(QStringLiteral("dangling.csv")), kWriteRefusedLink, {Answer::Ok}},
  };
  for (const Case& c : cases) {
    // Each case has its own dialogs, so answers and messages do not carry over.
    ScriptedDialogs d;
    d.choose(c.target);
    for (Answer a : c.answers) d.answer(a);
    EXPECT_FALSE(exportCsv(d, tmp.path(), QStringLiteral("a,b"))) << c.name;
    ASSERT_EQ(d.messages().size(), c.answers.size()) << c.name << "\n" << s(d.transcript());
    const auto m = d.messages().back();
    EXPECT_EQ(m.text, c.said) << c.name;
    EXPECT_EQ(m.title, kAppTitle) << c.name;
    EXPECT_EQ(m.buttons, Buttons::Ok) << c.name;
    EXPECT_TRUE(d.allScripted()) << c.name << "\n" << s(d.problems());
  }
  // The content is unchanged: neither the path beneath it nor the link to it wrote anything.
  EXPECT_EQ(readAll(path(QStringLiteral("plain"))), QByteArray("x"));
}

TEST_F(ExportCsv, SuccessWritesCp932WithOneMoreLineEnd) {
  const QString target = path(QStringLiteral("勤怠.csv"));
  // Ends with a line end already, so the one the export adds leaves an empty line at the end of
  // the file.
  const QString text = QStringLiteral("ｺｰﾄﾞ,氏名,時間\r\n1,山田〜,8:00\r\n");
  dialogs.choose(target).answer(Answer::Ok);

  EXPECT_TRUE(exportCsv(dialogs, tmp.path(), text));
  // Half-width katakana take one byte each, so ｺｰﾄﾞ is four bytes; kanji take two. The wave dash 〜
  // must come out as 81 60, not be lost as a character the encoding lacks.
  const QByteArray expected = QByteArray("\xBA\xB0\xC4\xDE,\x8E\x81\x96\xBC,\x8E\x9E\x8A\xD4\r\n"
                                         "1,\x8E\x52\x93\x63\x81\x60,8:00\r\n\r\n");
  EXPECT_EQ(readAll(target), expected);
  ASSERT_EQ(dialogs.messages().size(), 1u) << s(dialogs.transcript());
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("ﾌｧｲﾙ処理に成功しました"));
  EXPECT_EQ(dialogs.messages()[0].title, kAppTitle);
  EXPECT_TRUE(dialogs.allScripted()) << s(dialogs.problems());
}

TEST(ExportStartFolder, MyDocumentsThenDocumentsThenBase) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // Qt finds the documents folder on Linux through these two variables. Both are pointed into the
  // temporary home, so the user's own folders and settings cannot decide the result.
  const QByteArray oldHome = qgetenv("HOME");
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", QFile::encodeName(home.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));

  const QString base = home.filePath(QStringLiteral("drive"));
  const QString documents = home.filePath(QStringLiteral("Documents"));
  ASSERT_TRUE(QDir().mkpath(base));
  EXPECT_EQ(exportStartFolder(base), base);  // neither exists
  ASSERT_TRUE(QDir().mkpath(documents));
  // cleanPath on both sides, so a different spelling of the same path does not count as a
  // difference.
  EXPECT_EQ(QDir::cleanPath(exportStartFolder(base)), QDir::cleanPath(documents));
  ASSERT_TRUE(QDir(base).mkdir(QStringLiteral("My Documents")));
  // Documents still exists here, so this shows that My Documents under the base comes first.
  EXPECT_EQ(exportStartFolder(base), base + QStringLiteral("/My Documents"));

  qputenv("HOME", oldHome);
  // A null value means the variable was not set at all. It is then removed again, since setting it
  // to an empty text would not restore the former state.
  if (oldConfig.isNull()) qunsetenv("XDG_CONFIG_HOME"); else qputenv("XDG_CONFIG_HOME", oldConfig);
}
