// 勘定科目登録 as a user works it: a first opening without tekiyou.dat shows
// the sixteen default titles and writes them; a title inserted (its ID above
// the raised counter), one renamed without a warning (the list is then
// changed, not saved), one deleted after the single question, 保存; the save
// question's three answers; a damaged tekiyou.dat is named and left alone.
#include "files/accountlists.h"
#include "files/idcounters.h"
#include "masters/gui/accountlistwindow.h"
#include "rulewindows_support.h"
#include "ui/qt/listeditorpanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace kotori;
using A = ui::Dialogs::Answer;
using rulewindows_test::Office;

namespace {

// visualItemRect gives viewport coordinates, so the click is sent to the viewport and not to the
// list widget itself.
void clickRow(QListWidget* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void insert(ui::ListEditorPanel& p, const QString& name) {
  rulewindows_test::typeText(p.nameBox, name);
  QTest::mouseClick(p.insert, Qt::LeftButton);
}

// Reads into a fresh list, so a comparison with office.shared.accountTitles sets the file against
// memory. The read's own result is dropped here; callers check the titles or their number instead.
files::AccountTitleList onDisk(const Office& o) {
  files::AccountTitleList l;
  files::readAccountTitles(o.shared.folder, l);
  return l;
}

}  // namespace

class TstAccountTitlesWindow : public QObject {
  Q_OBJECT

 private slots:
  void defaultsEditAndSave();
  void backDialogueAndDamagedFile();
};

void TstAccountTitlesWindow::defaultsEditAndSave() {
  Office office({QStringLiteral("本店")});
  masters::AccountTitlesWindow w(office.shared, office.dialogs);
  QString renameCaption;
  // Stands in for the rename dialog. It builds the new name from the current one it is handed, so
  // 売上 must arrive here for row 1 to end as 売上高.
  w.setRenamePrompt([&](const QString& caption, const QString& current) {
    renameCaption = caption;
    return current + QStringLiteral("高");
  });
  QVERIFY(w.prepare());
  w.show();
  ui::ListEditorPanel& p = w.panel();
  QCOMPARE(w.windowTitle(), QStringLiteral("勘定科目登録"));
  QCOMPARE(p.list->count(), 16);
  QCOMPARE(p.list->item(3)->text(), QStringLiteral("売掛金"));
  QCOMPARE(onDisk(office), files::defaultAccountTitles());
  QCOMPARE(office.shared.idCounters.accountTitle, 20);
  QVERIFY(!QFile::exists(office.shared.folder.rootFile(QStringLiteral("ty.dat"))));
  // The defaults were written during prepare(), so they do not count as an unsaved edit.
  QVERIFY(!w.editor().changed());

  insert(p, QStringLiteral("広告費"));
  QCOMPARE(p.list->item(16)->text(), QStringLiteral("広告費"));
  // The counter stood at 20 after the defaults; the first inserted title gets 22, and 22 is also
  // what 保存 leaves in the counter file below.
  QCOMPARE(office.shared.accountTitles.titles.back().id, 22);

  // 変更: no warning, the dialog at once; the list is changed, not saved.
  clickRow(p.list, 1);
  QTest::mouseClick(p.rename, Qt::LeftButton);
  QCOMPARE(renameCaption, QStringLiteral("勘定科目名変更"));
  QCOMPARE(p.list->item(1)->text(), QStringLiteral("売上高"));
  // A rename replaces the name only; the title keeps its ID.
  QCOMPARE(office.shared.accountTitles.titles[1].id, 2);
  QVERIFY(w.editor().changed());
  // Checked before the deletion, whose question is the first entry in the log.
  QVERIFY(office.dialogs.log.empty());

  // 削除: the one question.
  clickRow(p.list, 15);
  // The answer is queued before the click, because the question is asked while the click is being
  // handled.
  office.dialogs.answer(A::Ok);
  QTest::mouseClick(p.remove, Qt::LeftButton);
  QCOMPARE(office.dialogs.log.back().text, QStringLiteral("本当に削除しますか？"));
  QCOMPARE(office.dialogs.log.back().title, QStringLiteral("再確認"));
  // 16 defaults and one insertion make 17; removing row 15 leaves 16 and moves 広告費 up from row 16
  // to row 15.
  QCOMPARE(p.list->count(), 16);
  QCOMPARE(p.list->item(15)->text(), QStringLiteral("広告費"));
  rulewindows_test::saveShot(&w, QStringLiteral("frmiin"));

  QTest::mouseClick(p.save, Qt::LeftButton);
  const files::AccountTitleList saved = onDisk(office);
  QCOMPARE(saved, office.shared.accountTitles);
  files::IdCounters counters;
  QVERIFY(files::readIdCounters(office.shared.folder, counters).ok());
  QCOMPARE(counters.accountTitle, 22);
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(!w.isVisible());
  QVERIFY2(office.dialogs.allScripted(), qPrintable(office.dialogs.problems()));
}

void TstAccountTitlesWindow::backDialogueAndDamagedFile() {
  Office office({QStringLiteral("本店")});
  QVERIFY(files::writeAccountTitles(office.shared.folder, files::defaultAccountTitles()).ok);
  masters::AccountTitlesWindow w(office.shared, office.dialogs);
  QVERIFY(w.prepare());
  w.show();
  ui::ListEditorPanel& p = w.panel();
  insert(p, QStringLiteral("広告費"));

  const QString question = QStringLiteral("勘定科目に変更があります。保存しますか？");
  office.dialogs.answer(A::Cancel);
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(w.isVisible());
  QCOMPARE(office.dialogs.log.back().text, question);
  // Answers are used in order: the first No declines saving, the second declines the follow-up
  // question, so the window stays open with its edit.
  office.dialogs.answer(A::No).answer(A::No);
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(w.isVisible());
  office.dialogs.answer(A::No).answer(A::Yes);  // thrown away: the file is read back
  QTest::mouseClick(p.back, Qt::LeftButton);
  QVERIFY(!w.isVisible());
  // The windows edit the shared list in place, so throwing the edit away must also take 広告費 out of
  // memory.
  QCOMPARE(office.shared.accountTitles, files::defaultAccountTitles());

  masters::AccountTitlesWindow w2(office.shared, office.dialogs);
  QVERIFY(w2.prepare());
  w2.show();
  insert(w2.panel(), QStringLiteral("広告費"));
  office.dialogs.answer(A::Yes);
  QTest::mouseClick(w2.panel().back, Qt::LeftButton);
  QVERIFY(!w2.isVisible());
  QCOMPARE(onDisk(office).titles.size(), std::size_t(17));

  // A damaged file: named, left on disk, the list as memory holds it.
  const QString path = office.shared.folder.rootFile(QStringLiteral("tekiyou.dat"));
  {
    // The count line promises five titles but a single name follows. The inner block closes the
    // file, so its bytes are on disk before the next window reads it.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("5\r\n\"x\"\r\n");
  }
  // A copy taken before the failed read, to show that the read leaves the shared list as it was.
  const auto held = office.shared.accountTitles;
  // The log still holds the earlier questions, so the one new message is counted from here.
  const std::size_t before = office.dialogs.log.size();
  masters::AccountTitlesWindow w3(office.shared, office.dialogs);
  office.dialogs.answer(A::Ok);
  QVERIFY(w3.prepare());
  QCOMPARE(office.dialogs.log.size(), before + 1);
  QVERIFY(office.dialogs.log.back().text.contains(path));
  QCOMPARE(office.shared.accountTitles, held);
  // 17 is the list saved by the previous window, still in memory; the damaged file contributes
  // nothing.
  QCOMPARE(w3.panel().list->count(), 17);
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  // Compared as raw bytes, so any rewriting of the file would show.
  QCOMPARE(f.readAll(), QByteArray("5\r\n\"x\"\r\n"));
  QVERIFY2(office.dialogs.allScripted(), qPrintable(office.dialogs.problems()));
}

QTEST_MAIN(TstAccountTitlesWindow)
#include "tst_accounttitleswindow.moc"
