// The drive and folder window frmDS: its two layouts, the folder browser with
// the last exchange folder preselected, OK writing fcset.dat, and Cancel.
#include "app/exchangefolderwindow.h"

#include "ui/scripteddialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kotori;
using namespace kotori::app;
using files::DataFolder;

namespace {

// One window with everything it needs. The window works on settings and dialogs in place, so tests
// read its changes straight from these members. The order of the members matters: folder is
// initialised from tmp, and window, declared last, is destroyed before the objects it refers to.
struct Setup {
  QTemporaryDir tmp;
  DataFolder folder{tmp.path()};
  files::ExchangeSettings settings;
  ui::ScriptedDialogs dialogs;
  std::unique_ptr<ExchangeFolderWindow> window;

  // The saved settings are in place before the window is built, because it takes its first folder
  // and its tick from them.
  explicit Setup(ExchangeFolderWindow::Mode mode, files::ExchangeSettings saved = {}) : settings(std::move(saved)) {
    // OK writes fcset.dat below the data root, so the folders have to exist beforehand.
    folder.ensureTree();
    window = std::make_unique<ExchangeFolderWindow>(folder, settings, dialogs, mode);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  QString fcset() const { return folder.dataRoot() + QStringLiteral("/fcset.dat"); }
  // Reads fcset.dat back from disk, so a test can tell what OK stored from what the window merely
  // changed in settings.
  files::ExchangeSettings written() const {
    files::ExchangeSettings s;
    files::readExchangeSettings(folder, s);
    return s;
  }
};

}  // namespace

class TstExchangeFolderWindow : public QObject {
  Q_OBJECT

 private slots:
  void layoutsShowTheirOwnFields_data() {
    // The mode travels as an int and is cast back in the test, which spares registering the enum
    // as a meta type for the column.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("newFolderFields");
    QTest::newRow("export") << int(ExchangeFolderWindow::Mode::Export) << true;
    QTest::newRow("child start") << int(ExchangeFolderWindow::Mode::ChildStart) << true;
    QTest::newRow("import") << int(ExchangeFolderWindow::Mode::Import) << false;
  }
  void layoutsShowTheirOwnFields() {
    QFETCH(int, mode);
    QFETCH(bool, newFolderFields);
    Setup s(static_cast<ExchangeFolderWindow::Mode>(mode));
    ExchangeFolderWindow& w = *s.window;
    QCOMPARE(w.windowTitle(), QStringLiteral("ドライブ選択"));
    QCOMPARE(w.Command3->text(), QStringLiteral("フォルダ選択"));
    QCOMPARE(w.Command1->text(), QStringLiteral("OK"));
    QCOMPARE(w.Command2->text(), QStringLiteral("キャンセル"));
    QCOMPARE(w.Label2->text(), QStringLiteral("フォルダを新規作成する場合、ここに記述して下さい。"));
    QCOMPARE(w.Label3->text(), QStringLiteral("\\"));
    QCOMPARE(w.Label4->text(), QStringLiteral("左側のボックスに指定されたフォルダの中にこのフォルダが作成されます。"));
    QCOMPARE(w.Check1->text(), QStringLiteral("伝票処理のデータも受け取る"));
    // The casts give the list a single element type; with a line edit and labels mixed it could
    // not be deduced. isVisible() is true only inside a shown window, so this relies on Setup
    // having shown it.
    for (QWidget* f : {static_cast<QWidget*>(w.Text1), static_cast<QWidget*>(w.Label2),
                       static_cast<QWidget*>(w.Label3), static_cast<QWidget*>(w.Label4)})
      QCOMPARE(f->isVisible(), newFolderFields);
    // The tick box is the mirror image: it appears just where the new-folder fields do not.
    QCOMPARE(w.Check1->isVisible(), !newFolderFields);
    // Setup was given no saved folder, so there is nothing to preselect.
    QVERIFY(w.Label1->text().isEmpty());
    QVERIFY(w.Label1->alignment() & Qt::AlignRight);
  }

  void browserStartsOnTheLastFolderAndCancelKeepsIt() {
    Setup s(ExchangeFolderWindow::Mode::ChildStart, {QStringLiteral("/media/usb/Kotori"), 0});
    s.dialogs.choose(QString());  // the browser cancelled
    QTest::mouseClick(s.window->Command3, Qt::LeftButton);
    QCOMPARE(int(s.dialogs.log.size()), 1);
    QCOMPARE(s.dialogs.log[0].text, QStringLiteral("フォルダを指定してください"));
    QCOMPARE(s.dialogs.log[0].startFolder, QStringLiteral("/media/usb/Kotori"));
    QCOMPARE(s.window->Label1->text(), QStringLiteral("/media/usb/Kotori"));

    // A second look starts where the window shows, and takes the choice.
    s.dialogs.choose(QStringLiteral("/media/usb/Other Shop"));
    QTest::mouseClick(s.window->Command3, Qt::LeftButton);
    // The log still holds the first look at index 0. The cancelled browser left the label alone,
    // so the second look starts from the same folder.
    QCOMPARE(s.dialogs.log[1].startFolder, QStringLiteral("/media/usb/Kotori"));
    QCOMPARE(s.window->Label1->text(), QStringLiteral("/media/usb/Other Shop"));
  }

  void okWithoutAFolderRefuses() {
    Setup s(ExchangeFolderWindow::Mode::Export);
    s.dialogs.answer(ui::Dialogs::Answer::Ok);
    QTest::mouseClick(s.window->Command1, Qt::LeftButton);
    QCOMPARE(s.dialogs.messageTexts(), QStringList({QStringLiteral("フォルダが選択されていません")}));
    QCOMPARE(s.dialogs.messages()[0].title, ui::kAppTitle);
    QVERIFY(s.window->isVisible());
    // A cancel leaves 0 as well; it is the window still being visible that marks this as a
    // refusal.
    QCOMPARE(s.window->DialogResult(), 0);
    QVERIFY(!QFileInfo::exists(s.fcset()));
  }

  void okRemembersTheFolderInFcset() {
    Setup s(ExchangeFolderWindow::Mode::Export, {QStringLiteral("/old"), 1});
    s.dialogs.choose(QStringLiteral("/media/usb/Kotori"));
    QTest::mouseClick(s.window->Command3, Qt::LeftButton);
    s.window->Text1->setText(QStringLiteral("駅前店4月"));
    QTest::mouseClick(s.window->Command1, Qt::LeftButton);
    QVERIFY(!s.window->isVisible());
    QCOMPARE(s.window->DialogResult(), 1);
    QCOMPARE(s.window->ChosenFolder(), QStringLiteral("/media/usb/Kotori"));
    // The typed name is reported separately and not joined to the chosen folder. What is
    // remembered, in settings and in fcset.dat, is the chosen folder alone.
    QCOMPARE(s.window->NewExchangeFolder(), QStringLiteral("駅前店4月"));
    QVERIFY(s.window->settingsWrite().ok);
    QCOMPARE(s.settings.exchangeFolder, QStringLiteral("/media/usb/Kotori"));
    const files::ExchangeSettings saved = s.written();
    QCOMPARE(saved.exchangeFolder, QStringLiteral("/media/usb/Kotori"));
    // The export layout does not show the tick box, so the saved 1 has to pass through OK
    // unchanged.
    QCOMPARE(saved.receiveVouchers, std::int16_t(1));
  }

  void exportRefusesANewFolderThatIsNoFolderName_data() {
    // The rows fail for different reasons: a step up, two kinds of separator, and a trailing dot,
    // which Windows drops from a name. The backslash is refused although Linux would take it as an
    // ordinary character.
    QTest::addColumn<QString>("name");
    QTest::newRow("up") << QStringLiteral("..");
    QTest::newRow("path") << QStringLiteral("a/b");
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    QTest::newRow("trailing dot") << QStringLiteral("shop.");
  }
  void exportRefusesANewFolderThatIsNoFolderName() {
    QFETCH(QString, name);
    Setup s(ExchangeFolderWindow::Mode::Export);
    // A folder is chosen first; otherwise OK would stop at the missing folder and never reach the
    // name.
    s.dialogs.choose(QStringLiteral("/media/usb"));
    QTest::mouseClick(s.window->Command3, Qt::LeftButton);
    s.window->Text1->setText(name);
    s.dialogs.answer(ui::Dialogs::Answer::Ok);
    QTest::mouseClick(s.window->Command1, Qt::LeftButton);
    QCOMPARE(s.dialogs.messageTexts(), QStringList({kBadFolderName}));
    QVERIFY(s.window->isVisible());
    QCOMPARE(s.window->DialogResult(), 0);
    // The name is checked before anything is stored, so a refusal leaves no settings file behind.
    QVERIFY(!QFileInfo::exists(s.fcset()));
  }

  void childStartIgnoresTheNewFolderName() {
    Setup s(ExchangeFolderWindow::Mode::ChildStart);
    s.dialogs.choose(QStringLiteral("/media/usb"));
    QTest::mouseClick(s.window->Command3, Qt::LeftButton);
    // Export refuses this very name. The child start does not use the field, so OK goes through
    // without a message.
    s.window->Text1->setText(QStringLiteral(".."));
    QTest::mouseClick(s.window->Command1, Qt::LeftButton);
    QVERIFY(s.dialogs.messages().empty());
    QCOMPARE(s.window->DialogResult(), 1);
  }

  void importOpensWithTheSavedVoucherChoice() {
    for (std::int16_t saved : {std::int16_t(0), std::int16_t(1)}) {
      Setup s(ExchangeFolderWindow::Mode::Import, {QStringLiteral("/media/usb"), saved});
      QCOMPARE(s.window->Check1->isChecked(), saved == 1);
      // Aimed 8 pixels from the left edge at half height: a check box reacts only on its indicator
      // and text, and the centre of a stretched one may lie outside both.
      QTest::mouseClick(s.window->Check1, Qt::LeftButton, {}, QPoint(8, s.window->Check1->height() / 2));
      // The click changes the settings in memory at once, for example from a saved 1 to 0; the
      // file follows only with OK, as checked below.
      QCOMPARE(s.settings.receiveVouchers, std::int16_t(saved == 1 ? 0 : 1));
      s.dialogs.choose(QString());
      QTest::mouseClick(s.window->Command3, Qt::LeftButton);  // cancelled: the last folder stays
      QTest::mouseClick(s.window->Command1, Qt::LeftButton);
      QCOMPARE(s.written().receiveVouchers, std::int16_t(saved == 1 ? 0 : 1));
      // The import layout offers no name field, so the name stays empty.
      QCOMPARE(s.window->NewExchangeFolder(), QString());
    }
    // No folder saved yet: the box starts unticked.
    Setup s(ExchangeFolderWindow::Mode::Import, {QString(), 1});
    // The saved 1 counts only together with a saved folder.
    QVERIFY(!s.window->Check1->isChecked());
  }

  void cancelWritesNothing_data() {
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("キャンセル") << false;
    QTest::newRow("Esc") << true;
  }
  void cancelWritesNothing() {
    QFETCH(bool, byEsc);
    Setup s(ExchangeFolderWindow::Mode::ChildStart);
    // With a folder chosen, OK would have been accepted and written the file, so its absence below
    // is the doing of the cancel.
    s.dialogs.choose(QStringLiteral("/media/usb"));
    QTest::mouseClick(s.window->Command3, Qt::LeftButton);
    // Both ways out have to end alike: the window closed, result 0 and no file.
    if (byEsc) QTest::keyClick(s.window.get(), Qt::Key_Escape);
    else QTest::mouseClick(s.window->Command2, Qt::LeftButton);
    QVERIFY(!s.window->isVisible());
    QCOMPARE(s.window->DialogResult(), 0);
    QVERIFY(!QFileInfo::exists(s.fcset()));
  }
};

QTEST_MAIN(TstExchangeFolderWindow)
#include "tst_exchangefolderwindow.moc"
