// The Qt dialogs: filter conversion, and message and input boxes answered by
// clicking their buttons.
#include "ui/qt/qtdialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

#include <memory>

using namespace kotori::ui;
using Answer = Dialogs::Answer;
using Buttons = Dialogs::Buttons;

namespace {

// Runs check on the modal dialog as soon as it is shown.
template <typename F>
void whenShown(F check) {
  // A zero timer fires only once an event loop runs, here the one the modal dialog starts, so
  // whenShown must be called before the blocking dialog call. A failed QVERIFY in here or in check
  // returns from that lambda only, not from the test function.
  QTimer::singleShot(0, [check] {
    QWidget* w = QApplication::activeModalWidget();
    QVERIFY(w);
    check(w);
  });
}

// Sorted, so that a comparison does not depend on the order in which the box lists its buttons.
// The expected list has to be sorted the same way.
QStringList captions(QMessageBox* box) {
  QStringList out;
  for (QAbstractButton* b : box->buttons()) out << b->text();
  out.sort();
  return out;
}

// The caption must match exactly, including any mnemonic ampersand. Null when no button has it.
QAbstractButton* buttonCaptioned(QMessageBox* box, const QString& text) {
  for (QAbstractButton* b : box->buttons())
    if (b->text() == text) return b;
  return nullptr;
}

}  // namespace

// Qt Test runs the private slots in declaration order. A slot ending in _data fills the table for
// the slot of the same name, which then runs once per row and reads its columns with QFETCH.
class TestQtDialogs : public QObject {
  Q_OBJECT

 private slots:
  void filterConversion_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    QTest::newRow("pattern already shown") << "csvﾌｧｲﾙ (*.csv)|*.csv" << "csvﾌｧｲﾙ (*.csv)";
    // The caption has no pattern in parentheses, so the pattern half is appended to it.
    QTest::newRow("pattern not shown") << "datﾌｧｲﾙ|*.dat" << "datﾌｧｲﾙ (*.dat)";
    // Semicolons between patterns become spaces, the separator Qt expects inside the parentheses.
    QTest::newRow("several patterns") << "画像 (*.jpg;*.bmp)|*.jpg;*.bmp" << "画像 (*.jpg *.bmp)";
    // Four pieces make two pairs: csv with *.csv becomes "csv (*.csv)", the second caption already
    // shows its pattern and stays, and ;; joins them.
    QTest::newRow("several pairs") << "csv|*.csv|すべて (*.*)|*.*" << "csv (*.csv);;すべて (*.*)";
    QTest::newRow("none") << "" << "";
  }
  void filterConversion() {
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QCOMPARE(toQtFilter(filter), qt);
  }

  void filterExtension_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("result");
    QTest::newRow("added") << "/t/売上" << "csvﾌｧｲﾙ (*.csv)" << "/t/売上.csv";
    QTest::newRow("kept") << "/t/売上.txt" << "csvﾌｧｲﾙ (*.csv)" << "/t/売上.txt";
    // A trailing dot counts as no extension, and the result still has a single dot.
    QTest::newRow("trailing dot") << "/t/売上." << "csvﾌｧｲﾙ (*.csv)" << "/t/売上.csv";
    // Only the file name decides: the dot in 2007.06 must not pass for an extension of 売上.
    QTest::newRow("dot in a folder") << "/t/2007.06/売上" << "csvﾌｧｲﾙ (*.csv)" << "/t/2007.06/売上.csv";
    QTest::newRow("first of several") << "/t/a" << "画像 (*.jpg *.bmp)" << "/t/a.jpg";
    // *.* names no particular extension, so the path comes back unchanged.
    QTest::newRow("wildcard") << "/t/a" << "すべて (*.*)" << "/t/a";
  }
  void filterExtension() {
    QFETCH(QString, path);
    QFETCH(QString, filter);
    QFETCH(QString, result);
    QCOMPARE(withFilterExtension(path, filter), result);
  }

  void messageBoxShowsTheProgramsButtonsAndTitle_data() {
    // The enums travel as int, which QTest::addColumn takes without a metatype declaration, and
    // are cast back for the call.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("answer");
    QTest::newRow("ok") << int(Buttons::Ok) << QStringList{"OK"} << "OK" << int(Answer::Ok);
    QTest::newRow("ok cancel") << int(Buttons::OkCancel) << QStringList{"OK", "キャンセル"}
                               << "キャンセル" << int(Answer::Cancel);
    QTest::newRow("yes no") << int(Buttons::YesNo) << QStringList{"いいえ", "はい"} << "いいえ"
                            << int(Answer::No);
    QTest::newRow("yes no cancel") << int(Buttons::YesNoCancel)
                                   << QStringList{"いいえ", "キャンセル", "はい"} << "はい"
                                   << int(Answer::Yes);
  }
  void messageBoxShowsTheProgramsButtonsAndTitle() {
    QFETCH(int, buttons);
    QFETCH(QStringList, shown);
    QFETCH(QString, click);
    QFETCH(int, answer);
    QtDialogs dialogs;
    QStringList seen;
    QString title;
    // Capturing locals by reference works because message() blocks until the box is closed, so
    // they outlive the callback.
    whenShown([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QVERIFY(box);
      seen = captions(box);
      title = box->windowTitle();
      buttonCaptioned(box, click)->click();
    });
    const Answer a = dialogs.message(QStringLiteral("質問"), {}, Buttons(buttons));
    // captions() sorts by code unit, which puts はい (U+306F) before キャンセル (U+30AD), while the
    // yes-no-cancel row lists them the other way round.
    shown.sort();
    QCOMPARE(seen, shown);
    // The call passed an empty title, so the box must fall back to this one.
    QCOMPARE(title, QStringLiteral("ことり帳"));
    QCOMPARE(int(a), answer);
  }

  void defaultButtonAndEscape() {
    QtDialogs dialogs;
    QString defaultCaption;
    whenShown([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QVERIFY(box && box->defaultButton());
      defaultCaption = box->defaultButton()->text();
      QTest::keyClick(box, Qt::Key_Escape);
    });
    // The last argument is the default button's index, counted from zero: 1 in はい, いいえ, キャンセル is
    // いいえ. Esc must still give Cancel, not the default.
    const Answer a = dialogs.message(QStringLiteral("データを保存しますか"), QStringLiteral("確認"),
                                     Buttons::YesNoCancel, Dialogs::Icon::Question, 1);
    QCOMPARE(defaultCaption, QStringLiteral("いいえ"));
    QCOMPARE(a, Answer::Cancel);
  }

  // Esc and the close button give the answer that writes nothing; a box
  // that refuses them stays up until one of its buttons is pressed.
  void escapeAndCloseGiveTheAnswerThatWritesNothing_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("byClose");
    QTest::addColumn<int>("answer");
    QTest::newRow("YesNo Esc") << int(Buttons::YesNo) << false << int(Answer::No);
    QTest::newRow("YesNo close") << int(Buttons::YesNo) << true << int(Answer::No);
    QTest::newRow("OkCancel close") << int(Buttons::OkCancel) << true << int(Answer::Cancel);
    // With a single button there is no negative answer, so Esc gives Ok.
    QTest::newRow("Ok Esc") << int(Buttons::Ok) << false << int(Answer::Ok);
  }
  void escapeAndCloseGiveTheAnswerThatWritesNothing() {
    QFETCH(int, buttons);
    QFETCH(bool, byClose);
    QFETCH(int, answer);
    QtDialogs dialogs;
    whenShown([byClose](QWidget* w) {
      if (byClose)
        w->close();
      else
        QTest::keyClick(w, Qt::Key_Escape);
    });
    // はい is the default: Enter would take it, Esc must not.
    QCOMPARE(int(dialogs.message(QStringLiteral("質問"), {}, Buttons(buttons), Dialogs::Icon::Question, 0)), answer);
  }

  void refusedEscapeLeavesOnlyTheButtons() {
    QtDialogs dialogs;
    // Both flags start at the value that fails the checks below, so a callback that never gets
    // this far cannot pass.
    bool stillUp = false;
    bool closeButton = true;
    whenShown([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QVERIFY(box);
      closeButton = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
      QTest::keyClick(box, Qt::Key_Escape);
      box->close();
      // Read before the click, which ends the box and would hide it in any case.
      stillUp = box->isVisible();
      buttonCaptioned(box, QStringLiteral("はい"))->click();
    });
    const Answer a = dialogs.message(QStringLiteral("親機としてインストールしますか?"), {}, Buttons::YesNo,
                                     Dialogs::Icon::None, 0, Dialogs::Escape::Refused);
    QVERIFY(stillUp);
    QVERIFY(!closeButton);
    QCOMPARE(a, Answer::Yes);
  }

  void maskedInput() {
    QtDialogs dialogs;
    // Starts as Normal, so only the dialog itself can turn it into Password.
    QLineEdit::EchoMode mode = QLineEdit::Normal;
    whenShown([&](QWidget* w) {
      auto* dialog = qobject_cast<QInputDialog*>(w);
      QVERIFY(dialog);
      mode = dialog->textEchoMode();
      dialog->setTextValue(QStringLiteral("ひみつ"));
      dialog->accept();
    });
    QCOMPARE(dialogs.input(QStringLiteral("パスワード"), {}, {}, true), std::optional<QString>(QStringLiteral("ひみつ")));
    QCOMPARE(mode, QLineEdit::Password);

    // Cancelling must give no value at all, not the preset 山田 and not an empty string.
    whenShown([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    QCOMPARE(dialogs.input(QStringLiteral("名前"), {}, QStringLiteral("山田")), std::optional<QString>());
  }

  // The file dialog's list shows a file's whole date and time and its whole
  // type: those columns are wide enough and stand inside the list, also
  // beside the scroll bar of a folder too long for the list.
  void fileDialogShowsTheWholeDateAndType() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QStringList names{QStringLiteral("給料一覧.csv"), QStringLiteral("空")};
    // With the two names above this makes 62 files, enough to overflow the list and bring up its
    // scroll bar.
    for (int i = 1; i <= 60; ++i) names << QStringLiteral("%1月の売上.csv").arg(i);
    for (const QString& name : names) {
      QFile file(tmp.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.close();
    }
    // Saving and opening a CSV file, and choosing any file (the empty one
    // without a name's type among them).
    for (int kind = 0; kind < 3; ++kind) {
      bool checked = false;
      whenShown([&checked](QWidget* w) {
        // Closed whatever the checks find.
        const std::unique_ptr<QWidget, void (*)(QWidget*)> closer(w, [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
        auto* list = w->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(list);
        // The file system model reads the folder in the background, so rows appear only while
        // events are processed; hence the retrying check.
        QTRY_VERIFY(list->model()->rowCount(list->rootIndex()) > 0);
        // In Qt's file system model column 2 is the type and column 3 the modification date.
        const QString date = list->model()->index(0, 3, list->rootIndex()).data().toString();
        QVERIFY(date.contains(QLatin1Char(':')));  // a date with its time
        const QHeaderView* header = list->header();
        // The column must exceed the text by more than 4 pixels: a date 120 wide needs at least
        // 125.
        QVERIFY2(header->sectionSize(3) > list->fontMetrics().horizontalAdvance(date) + 4, qPrintable(date));
        for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r) {
          const QString type = list->model()->index(r, 2, list->rootIndex()).data().toString();
          QTRY_VERIFY2(header->sectionSize(2) > list->fontMetrics().horizontalAdvance(type) + 4, qPrintable(type));
        }
        // Awaited before the next check, because the scroll bar narrows the viewport.
        QTRY_VERIFY(list->verticalScrollBar()->isVisible());
        // The date column's right edge must lie within the viewport: starting at 400 and 120 wide,
        // it fits a viewport of 520 but not one of 519.
        QTRY_VERIFY(header->sectionViewportPosition(3) + header->sectionSize(3) <= list->viewport()->width());
        // Reached only when the checks above passed; a failed one leaves the lambda early and the
        // flag false.
        checked = true;
      });
      QtDialogs dialogs;
      const QString csv = QStringLiteral("CSVファイル (*.csv)|*.csv");
      const QString chosen = kind == 0   ? dialogs.saveFile({}, csv, tmp.path())
                             : kind == 1 ? dialogs.openFile({}, csv, tmp.path())
                                         : dialogs.openFile({}, {}, tmp.path());
      // The callback rejects the dialog, and a cancelled dialog returns an empty path.
      QVERIFY(chosen.isEmpty());
      QVERIFY(checked);
    }
  }

  // Qt's own dialogs in Japanese (last: it changes Qt's texts for the rest
  // of the program).
  void qtsOwnDialogsSpeakJapanese() {
    QVERIFY2(installQtTranslations(), "Qt's Japanese translations (qt6-translations-l10n) are missing");
    for (const auto& [context, text] : {std::pair{"QFileDialog", "Look in:"}, std::pair{"QPrintDialog", "Print"},
                                        std::pair{"QFileDialog", "&Save"}}) {
      // translate() returns the source text when it finds no translation, so a differing result
      // proves one is loaded. The ampersand in &Save is part of the lookup key.
      const QString shown = QCoreApplication::translate(context, text);
      QVERIFY2(shown != QString::fromLatin1(text), text);
    }
  }
};

// Creates the QApplication that widgets need, then runs the slots. The moc include is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
