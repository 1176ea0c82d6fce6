// Every window opens inside the free room of the screens shops have, every
// enabled button of it reachable and clickable. Every window at its default
// size shows all of its texts with the program's faces: each caption, label and button text fits its widget
// (a word-wrapped label by the height its text needs for the width), and no
// text is covered by another control; every control that sets no font of its
// own shows its window's (or its panel's), those inside frames too.
#include "analysis/gui/analysiswindow.h"
#include "backup/gui/mediumcopywindow.h"
#include "clock/gui/stampconfirmdialog.h"
#include "app/exchangefolderwindow.h"
#include "app/loginwindow.h"
#include "app/mainwindow.h"
#include "backup/gui/exportdepartmentdialog.h"
#include "books/gui/cashbookwindow.h"
#include "books/gui/voucherbookwindow.h"
#include "books/gui/monthlyexpensewindow.h"
#include "books/gui/periodsummarywindow.h"
#include "daily/gui/dailyreportwindow.h"
#include "daily/gui/monthlyreportwindow.h"
#include "daily/gui/salestotalswindow.h"
#include "masters/gui/accountlistwindow.h"
#include "masters/gui/holidaycalendarwindow.h"
#include "masters/gui/legacypremiumwindow.h"
#include "masters/gui/premiumbandswindow.h"
#include "masters/gui/workkindswindow.h"
#include "masters/gui/fiscalclosingwindow.h"
#include "masters/gui/paysettingswindow.h"
#include "masters/gui/paydaywindow.h"
#include "masters/gui/breaktablewindow.h"
#include "masters/gui/menuclasseswindow.h"
#include "masters/gui/menuitemswindow.h"
#include "masters/gui/optionswindow.h"
#include "masters/gui/closingdaywindow.h"
#include "masters/gui/departmentswindow.h"
#include "masters/gui/transferfeeswindow.h"
#include "masters/gui/kindlistwindow.h"
#include "pay/gui/annualemployeewindow.h"
#include "pay/gui/annualpaywindow.h"
#include "pay/gui/dailypaylistwindow.h"
#include "pay/gui/payrolllistwindow.h"
#include "pay/gui/timecardviewerwindow.h"
#include "pay/gui/timecard2window.h"
#include "pay/gui/timecardwindow.h"
#include "pay/paydept.h"
#include "masters/bankdb.h"
#include "masters/gui/bankmasterwindow.h"
#include "masters/gui/departmentstaffwindow.h"
#include "masters/gui/employeewindow.h"
#include "masters/gui/searchresultswindow.h"
#include "roster/gui/meibowindow.h"
#include "transfer/gui/feepatterndialog.h"
#include "ui/qt/renamedialog.h"
#include "daily/gui/customerslipswindow.h"
#include "roster/gui/rostercolumnsdialog.h"
#include "rulewindows_support.h"
#include "files/clock.h"
#include "shift/gui/parttimechartwindow.h"
#include "shift/gui/printchoicedialog.h"
#include "shift/gui/shiftwindow.h"
#include "shift/gui/weekschedulewindow.h"
#include "transfer/gui/transferdatedialog.h"
#include "ui/qt/backcolour.h"
#include "ui/qt/textfit.h"
#include "ui/qt/uifonts.h"
#include "ui/qt/windowshow.h"
#include "windowfont_support.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QPointer>
#include <QFontInfo>
#include <QScrollArea>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QKeySequence>
#include <QHash>
#include <QMap>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using namespace kotori;

namespace {

struct Window {
  const char* name;
  std::function<std::unique_ptr<QWidget>(files::SharedState&, ui::Dialogs&, const files::Clock&)> make;
};

template <typename W>
Window plain(const char* name) {
  return {name, [](files::SharedState& s, ui::Dialogs& d, const files::Clock&) { return std::make_unique<W>(s, d); }};
}

// What a window of the table works on beside the office, kept as long as
// the window (its child).
template <typename State>
State& keptWith(State* state, QWidget* window) {
  struct Holder : QObject {
    explicit Holder(State* s) : state(s) {}
    std::unique_ptr<State> state;
  };
  (new Holder(state))->setParent(window);
  return *state;
}

// A bank database of the office's own, named once in the process.
masters::BankDatabase* newBanks(const files::SharedState& s) {
  static int opened = 0;
  return new masters::BankDatabase(s.folder.rootFile(QStringLiteral("banks.sqlite")),
                                   s.folder.rootFile(QStringLiteral("none")), QStringLiteral("fit%1").arg(++opened));
}

// The bank master or its branch form over a bank database of its own.
Window bankMaster(const char* name, masters::BankMasterWindow::Kind kind) {
  return {name, [kind](files::SharedState& s, ui::Dialogs& d, const files::Clock&) {
            auto* banks = newBanks(s);
            auto w = std::make_unique<masters::BankMasterWindow>(kind, s, d, *banks);
            keptWith(banks, w.get());
            w->prepare();
            return std::unique_ptr<QWidget>(std::move(w));
          }};
}

struct PersState {
  files::WorkKindList kinds;
  files::EmploymentFormList forms;
  files::TimeBandSettings bands;
  std::unique_ptr<masters::BankDatabase> banks;
};

struct SlipsState {
  files::DailyReportDay day;
  files::MenuClassList classes;
  files::MenuItemList items;
};

struct RosterState {
  files::EmployeeTable employees;
  files::EmploymentFormList forms;
};

struct LoginState {
  explicit LoginState(const files::DataFolder& folder) : login(folder, {}, true) {}
  files::PasswordLogin login;
};

struct CardState {
  pay::PayDepartment dept;
  files::EmployeeTable employees;
  pay::TimecardPeriod period;
};

const std::vector<Window>& windows() {
  using F = files::SharedState;
  using D = ui::Dialogs;
  using C = files::Clock;
  static const std::vector<Window> all = {
      {"main window", [](F& s, D& d, const C& c) { return std::make_unique<app::MainWindow>(s, d, c); }},
      {"stamp confirmation",
       [](F&, D&, const C&) { return std::make_unique<clock::StampConfirmDialog>(QStringLiteral("山田 太郎"), QStringLiteral("出勤")); }},
      {"backup", [](F& s, D& d, const C&) { return std::make_unique<backup::BackupWindow>(s, d); }},
      {"recovery", [](F& s, D& d, const C&) { return std::make_unique<backup::RecoveryWindow>(s, d); }},
      plain<masters::HolidayCalendarWindow>("休日設定"),
      plain<masters::LegacyPremiumWindow>("時間帯設定"),
      plain<masters::PremiumBandsWindow>("給料計算設定"),
      plain<masters::WorkKindsWindow>("勤務設定"),
      plain<masters::EmploymentFormsWindow>("従業形態設定"),
      plain<masters::FiscalClosingWindow>("小口"),
      plain<masters::PaySettingsWindow>("給料日"),
      plain<masters::PayDayWindow>("給料日(日)"),
      plain<masters::BreakTableWindow>("休憩"),
      plain<masters::MenuClassesWindow>("メニュー分類項目"),
      plain<masters::MenuItemsWindow>("メニュー"),
      plain<masters::OptionsWindow>("オプション"),
      plain<masters::ClosingDayWindow>("締め日"),
      plain<masters::TransferFeesWindow>("振り込み手数料"),
      plain<masters::AccountTitlesWindow>("勘定科目"),
      plain<masters::SupplierListWindow>("仕入先"),
      plain<masters::SubAccountsWindow>("補助科目"),
      plain<masters::AccountBanksWindow>("銀行口座"),
      {"会社情報登録", [](F& s, D& d, const C&) { return std::make_unique<masters::DepartmentsWindow>(s, d, nullptr); }},
      plain<books::gui::VoucherBookWindow>("伝票処理"),
      {"日報", [](F& s, D& d, const C&) {
         auto w = std::make_unique<daily::DailyReportWindow>(s, d);
         w->start();  // the store and the day shown, its staff grid filled
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      plain<daily::SalesTotalsWindow>("売上集計"),
      {"月報", [](F& s, D& d, const C& c) { return std::make_unique<daily::MonthlyReportWindow>(s, d, c); }},
      {"期間集計", [](F& s, D& d, const C&) { return std::make_unique<books::gui::PeriodSummaryWindow>(s, d, files::FiscalClosing{}); }},
      {"月別集計", [](F& s, D& d, const C&) { return std::make_unique<books::gui::MonthlyExpenseWindow>(s, d, 20); }},
      {"振込み日", [](F&, D&, const C&) { return std::make_unique<transfer::TransferDateDialog>(2007, 6, 6, 25); }},
      {"売れ筋メニュー", [](F& s, D& d, const C&) { return std::make_unique<analysis::AnalysisWindow>(analysis::AnalysisKind::Menu, s, d); }},
      {"集客状況", [](F& s, D& d, const C&) { return std::make_unique<analysis::AnalysisWindow>(analysis::AnalysisKind::Traffic, s, d); }},
      plain<pay::TimecardViewerWindow>("タイムカード表示"),
      plain<pay::TimecardWindow>("タイムカード"),
      {"第2タイムカード", [](F& s, D& d, const C&) {
         auto* state = new CardState;
         const QString dept = s.depts.names.value(0);
         state->dept = pay::loadPayDepartment(s.folder, dept);
         state->employees = state->dept.roster;
         state->period = pay::loadPeriod(s.folder, dept, 2007, 6, state->dept.workClosingDay, state->employees);
         pay::Timecard2Session::Setup setup;
         setup.folder = s.folder;
         setup.dept = state->dept;
         setup.workYear = 2007;
         setup.workMonth = 6;
         setup.today = QDate(2007, 6, 15);
         auto w = std::make_unique<pay::Timecard2Window>(setup, state->period, state->employees, d);
         keptWith(state, w.get());
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      {"従業員管理", [](F& s, D& d, const C&) {
         auto* banks = newBanks(s);
         auto w = std::make_unique<masters::gui::DepartmentStaffWindow>(s, d, *banks);
         keptWith(banks, w.get());
         w->prepare();
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      {"個人データ", [](F& s, D& d, const C&) {
         auto* state = new PersState;
         state->banks.reset(newBanks(s));
         auto w = std::make_unique<masters::gui::EmployeeWindow>(
             masters::PersContext{s, state->kinds, state->forms, state->bands, d, *state->banks},
             masters::PersOpening::newEmployee());
         keptWith(state, w.get());
         w->prepare();
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      bankMaster("銀行マスター", masters::BankMasterWindow::Kind::Banks),
      bankMaster("支店マスター", masters::BankMasterWindow::Kind::Branches),
      {"名簿", [](F& s, D& d, const C&) {
         auto* state = new RosterState{s.employees, {}};
         auto w = std::make_unique<roster::gui::MeiboWindow>(s, state->employees, state->forms, d, QDate(2007, 6, 15));
         keptWith(state, w.get());
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      {"検索結果", [](F&, D&, const C&) {
         return std::make_unique<masters::gui::SearchResultsWindow>(
             QStringList{QStringLiteral("0101 ; 田中 一郎"), QStringLiteral("1001 ; 本田 美咲")});
       }},
      {"出納帳", [](F& s, D& d, const C&) {
         books::CashBookSetup setup;
         setup.folder = s.folder;
         setup.store = s.depts.records.at(0);
         setup.year = 2007;
         setup.month = 6;
         return std::make_unique<books::gui::CashBookWindow>(std::move(setup), d);
       }},
      {"書き出しデータ作成", [](F& s, D& d, const C&) {
         return std::make_unique<app::ExchangeFolderWindow>(s.folder, s.exchange, d, app::ExchangeFolderWindow::Mode::Export);
       }},
      {"データ読み取り", [](F& s, D& d, const C&) {
         return std::make_unique<app::ExchangeFolderWindow>(s.folder, s.exchange, d, app::ExchangeFolderWindow::Mode::Import);
       }},
      {"書き出す部署", [](F& s, D& d, const C&) { return std::make_unique<backup::ExportDepartmentDialog>(s.depts, d); }},
      {"ログイン", [](F& s, D& d, const C&) {
         auto* state = new LoginState(s.folder);
         auto w = std::make_unique<app::LoginWindow>(state->login, d);
         keptWith(state, w.get());
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      {"振込み手数料の区分", [](F&, D&, const C&) { return std::make_unique<transfer::FeePatternDialog>(); }},
      {"前半・後半", [](F&, D&, const C&) {
         return std::make_unique<shift::HalfPeriodDialog>(std::pair{QStringLiteral("1日～15日"), QStringLiteral("16日～31日")});
       }},
      {"名前の変更", [](F&, D&, const C&) {
         return std::make_unique<ui::RenameDialog>(QStringLiteral("部署名の変更"), QStringLiteral("本店"));
       }},
      {"伝票入力", [](F&, D& d, const C&) {
         auto* state = new SlipsState;
         auto w = std::make_unique<daily::CustomerSlipsWindow>(state->day, state->classes, state->items, d, 2007, 6, 15);
         keptWith(state, w.get());
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      {"給料一覧(当日)", [](F& s, D& d, const C& c) { return std::make_unique<pay::DailyPayListWindow>(s, d, c); }},
      plain<pay::PayrollListWindow>("給料一覧"),
      plain<pay::AnnualPayWindow>("年間給料"),
      plain<pay::AnnualEmployeeWindow>("個人年間給料"),
      plain<shift::ShiftWindow>("勤務表"),
      plain<shift::WeekScheduleWindow>("週間勤務表"),
      {"ｱﾙﾊﾞｲﾄ出勤表", [](F& s, D& d, const C&) {
         auto* schedule = new shift::Schedule(shift::Schedule::load(s.folder, s.depts.names.value(0), 2007, 6, 31,
                                                                     s.employees, files::WorkKindList{}));
         auto w = std::make_unique<shift::PartTimeChartWindow>(*schedule, 5, d);
         keptWith(schedule, w.get());
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      {"印刷方法の選択", [](F&, D&, const C&) {
         return std::make_unique<shift::PrintChoiceDialog>(shift::sessionPrintChoice(),
                                                           std::pair{QStringLiteral("前半"), QStringLiteral("後半")});
       }},
      {"名簿の印刷項目", [](F&, D&, const C&) { return std::make_unique<roster::gui::RosterColumnsDialog>(); }},
  };
  return all;
}

// One window of the table shown on the office's first department (chosen,
// so the windows show its lists and grids), on 15 June 2007.
struct Shown {
  explicit Shown(int index) {
    office.shared.currentDept = 0;
    window = windows()[std::size_t(index)].make(office.shared, office.dialogs, clock);
    window->show();
  }
  rulewindows_test::Office office{{QStringLiteral("本店")}};
  const files::SetClock clock{QDateTime(QDate(2007, 6, 15), QTime(9, 0))};
  std::unique_ptr<QWidget> window;
};

// What the user meets of a window, to tell a window shown with the screen
// fit from one shown without it: each widget of it by its path of classes and
// names from the window down (the scroll area the fit adds, its viewport and
// the content widget it moves the dialog's widgets into left out), with its
// font, palette, style sheet, text, whether it shows and its place.
struct Look {
  struct Widget {
    QString style;  // font, palette, style sheet and text
    QString place;  // shown or not, and where
  };
  QMap<QString, Widget> widgets;
  QHash<const QWidget*, QString> paths;
};

Look lookOf(QWidget* window) {
  Look look;
  QScrollArea* const scroll = ui::screenFitScrollArea(window);
  const bool main = qobject_cast<QMainWindow*>(window) != nullptr;
  // The widgets under parent as the window had them without the fit.
  std::function<QList<QWidget*>(QWidget*)> childrenOf = [&](QWidget* parent) {
    QList<QWidget*> out;
    for (QObject* o : parent->children()) {
      auto* c = qobject_cast<QWidget*>(o);
      if (!c || c->isWindow()) continue;
      if (c == scroll) {
        if (QWidget* content = scroll->widget()) out += main ? QList<QWidget*>{content} : childrenOf(content);
        continue;
      }
      out << c;
    }
    return out;
  };
  std::function<void(QWidget*, const QString&)> walk = [&](QWidget* parent, const QString& path) {
    QHash<QString, int> seen;
    for (QWidget* c : childrenOf(parent)) {
      const QString name = QLatin1String(c->metaObject()->className()) + u'#' + c->objectName();
      const QString at = path + u'/' + name + u'[' + QString::number(seen[name]++) + u']';
      const QFont f = c->font();
      QStringList traits{QFontInfo(f).family(), QString::number(f.pointSizeF()), f.bold() ? QStringLiteral("bold") : QString()};
      for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Window, QPalette::Base, QPalette::Text,
                                             QPalette::Button, QPalette::ButtonText})
        traits << c->palette().color(QPalette::Active, role).name();
      traits << c->styleSheet();
      if (auto* box = qobject_cast<QLineEdit*>(c)) traits << box->text();
      // A hidden widget's place is nobody's to see (a grid lays out its
      // hidden scroll bar only when it next needs it): only that it is hidden.
      const QRect g = c->geometry();
      look.widgets.insert(at, {traits.join(u' '), c->isVisibleTo(window)
                                                      ? QStringLiteral("shown at %1,%2 %3x%4")
                                                            .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                                                      : QStringLiteral("hidden")});
      look.paths.insert(c, at);
      walk(c, at);
    }
  };
  walk(window, QString());
  return look;
}

// What one window shows through opening, typing, Tab, maximising and
// restoring, fitted into available, or without the fit (shown as on a
// screen no window fills).
struct Walk {
  Look opened, typed, maximised, restored;
  QStringList focus;  // the control with the focus: opened, after typing, after each Tab
  QSize size, restoredSize;
  QRect frame;
  bool wrapped = false, wrappedAfter = false;  // opened, and maximised and restored
  bool scrollTakesFocus = false;  // the scroll area or its viewport
  QString scrolledByKeys;  // a key that scrolled the window's content
  QStringList outOfSight;  // controls given the focus by the program, left out of sight
};

// Where the window scrolls, gives each control of its focus chain the focus
// as the program does (setFocus, not Tab), forward and back, and names each
// one that is then not in sight: its rectangle not inside the scroll area's
// viewport (where it is larger than the viewport, not filling it). A control
// inside a grid or a list counts as that grid, which scrolls its own cells.
QStringList focusedOutOfSight(QWidget* window, const Look& look) {
  QStringList out;
  QScrollArea* const scroll = ui::screenFitScrollArea(window);
  QWidget* const content = scroll ? scroll->widget() : nullptr;
  if (!content) return out;
  QList<QPointer<QWidget>> chain;
  for (QWidget* c = window->nextInFocusChain(); c && c != window; c = c->nextInFocusChain())
    if (c->focusPolicy() != Qt::NoFocus && c->isEnabled() && c->isVisible() && content->isAncestorOf(c)) chain << c;
  QList<QPointer<QWidget>> back(chain.crbegin(), chain.crend());
  for (const QPointer<QWidget>& c : chain + back) {
    if (!c || !c->isVisible() || !c->isEnabled()) continue;
    c->setFocus(Qt::OtherFocusReason);
    QWidget* control = QApplication::focusWidget();
    if (!control || !content->isAncestorOf(control)) continue;
    for (QWidget* up = control->parentWidget(); up != content; up = up->parentWidget())
      if (qobject_cast<QAbstractScrollArea*>(up)) control = up;
    const QRect r(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
    const QRect seen = r & scroll->viewport()->rect();
    if (seen.width() == std::min(r.width(), scroll->viewport()->width()) &&
        seen.height() == std::min(r.height(), scroll->viewport()->height()))
      continue;
    out << QStringLiteral("%1 (%2 %3) at %4,%5 %6x%7 in a viewport of %8x%9")
               .arg(look.paths.value(control), QLatin1String(control->metaObject()->className()), control->objectName())
               .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
               .arg(scroll->viewport()->width()).arg(scroll->viewport()->height());
  }
  return out;
}

QString focusPath(const Look& look) {
  QWidget* f = QApplication::focusWidget();
  return f ? look.paths.value(f, QStringLiteral("(%1 %2)").arg(QLatin1String(f->metaObject()->className()), f->objectName()))
           : QStringLiteral("(none)");
}

Walk walkThrough(int index, const QRect& available, bool withFit) {
  Walk walk;
  ui::WindowShow fit(nullptr, withFit ? available : QRect(0, 0, 10000, 10000));
  qApp->installEventFilter(&fit);
  Shown shown(index);
  QWidget* w = shown.window.get();
  w->activateWindow();
  if (!QTest::qWaitForWindowActive(w)) qWarning("not active");
  QTest::qWait(20);
  QScrollArea* scroll = ui::screenFitScrollArea(w);
  walk.wrapped = scroll != nullptr;
  walk.scrollTakesFocus = scroll && (scroll->focusPolicy() != Qt::NoFocus || scroll->viewport()->focusPolicy() != Qt::NoFocus);
  walk.size = w->size();
  walk.frame = w->frameGeometry();
  walk.opened = lookOf(w);
  walk.focus << focusPath(walk.opened);
  const auto scrolled = [scroll] {
    return scroll ? QPoint(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value()) : QPoint();
  };
  const QPoint before = scrolled();
  const auto press = [w](Qt::Key key, const QString& text = {}) {
    QWidget* to = QApplication::focusWidget();
    QTest::sendKeyEvent(QTest::Click, to ? to : w, key, text, Qt::NoModifier);
  };
  press(Qt::Key_1, QStringLiteral("1"));
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up}) {
    press(key);
    if (scrolled() != before && walk.scrolledByKeys.isEmpty()) walk.scrolledByKeys = QKeySequence(key).toString();
  }
  walk.typed = lookOf(w);
  walk.focus << focusPath(walk.typed);
  for (int i = 0; i < 8; ++i) {
    press(Qt::Key_Tab);
    walk.focus << focusPath(walk.typed);
  }
  // Maximised to the platform's screen, larger than the rooms, and restored.
  w->setWindowState(Qt::WindowMaximized);
  static_cast<void>(QTest::qWaitFor([w, &walk] { return w->size() != walk.size; }, 1000));  // where it grows
  QTest::qWait(10);
  walk.maximised = lookOf(w);
  w->setWindowState(Qt::WindowNoState);
  static_cast<void>(QTest::qWaitFor([w, &walk] { return w->size() == walk.size; }, 1000));
  // Given its size back as a window manager does, where the platform lost it
  // (it may keep a maximised size clamped to the window's minimum as the
  // one to restore).
  if (w->size() != walk.size) w->resize(walk.size);
  QTest::qWait(10);
  walk.wrappedAfter = ui::screenFitScrollArea(w) != nullptr;
  walk.restored = lookOf(w);
  walk.restoredSize = w->size();
  walk.outOfSight = focusedOutOfSight(w, walk.restored);
  return walk;
}

// The widgets two looks differ in, each as its path and both values: in
// their fonts, palettes, style sheets and texts, and with places in whether
// they show and where.
QStringList differences(const Look& want, const Look& got, bool places) {
  QStringList out;
  for (auto it = want.widgets.cbegin(); it != want.widgets.cend(); ++it) {
    const auto other = got.widgets.constFind(it.key());
    if (other == got.widgets.cend()) out << it.key() + QStringLiteral(": missing");
    else if (other->style != it->style) out << it.key() + QStringLiteral(": ") + other->style + QStringLiteral(" (") + it->style + u')';
    else if (places && other->place != it->place)
      out << it.key() + QStringLiteral(": ") + other->place + QStringLiteral(" (") + it->place + u')';
  }
  for (auto it = got.widgets.cbegin(); it != got.widgets.cend(); ++it)
    if (!want.widgets.contains(it.key())) out << it.key() + QStringLiteral(": added");
  return out;
}

}  // namespace

class TestWindowFit : public QObject {
  Q_OBJECT

 private slots:
  void everyTextFitsItsWidget_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(windows().size()); ++i) QTest::newRow(windows()[std::size_t(i)].name) << i;
  }
  void everyTextFitsItsWidget() {
    QFETCH(int, index);
    Shown shown(index);
    QWidget* w = shown.window.get();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    rulewindows_test::saveShot(w, QStringLiteral("fit_%1").arg(index));
    if (!qEnvironmentVariableIsEmpty("KOTORI_SHOTS")) {
      int n = 0;
      for (QTabBar* bar : w->findChildren<QTabBar*>()) {
        const int shown = bar->currentIndex();
        for (int i = 0; i < bar->count(); ++i) {
          bar->setCurrentIndex(i);
          rulewindows_test::saveShot(w, QStringLiteral("fit_%1_%2_%3").arg(index).arg(n).arg(i));
        }
        bar->setCurrentIndex(shown);
        ++n;
      }
    }
    const QStringList unfitted = ui::unfittedTextsOnEveryPage(w);
    QVERIFY2(unfitted.isEmpty(), qPrintable(unfitted.join(QLatin1Char('\n'))));
  }

  // A 1366×768 laptop less a 40-pixel taskbar, and 1920×1080 at 150 %
  // (1280×720 in Qt's pixels) less a 60-pixel one: the window's frame lies
  // inside the free room, and each enabled button, scrolled to where the
  // window scrolls, is the control a click at its centre reaches.
  void everyWindowFitsTheScreen_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("available");
    const std::pair<const char*, QRect> screens[] = {{"1366x768", QRect(0, 0, 1366, 728)},
                                                     {"1280x720", QRect(0, 0, 1280, 680)}};
    for (const auto& [screen, available] : screens)
      for (int i = 0; i < int(windows().size()); ++i)
        QTest::addRow("%s %s", windows()[std::size_t(i)].name, screen) << i << available;
  }
  void everyWindowFitsTheScreen() {
    QFETCH(int, index);
    QFETCH(QRect, available);
    ui::WindowShow fit(nullptr, available);
    qApp->installEventFilter(&fit);
    Shown shown(index);
    QWidget* w = shown.window.get();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::qWait(20);
    const QRect frame = w->frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4; minimum %5x%6")
                                                       .arg(frame.x()).arg(frame.y()).arg(frame.width())
                                                       .arg(frame.height()).arg(w->minimumWidth())
                                                       .arg(w->minimumHeight())));
    QVERIFY(w->minimumWidth() <= available.width() && w->minimumHeight() <= available.height());
    QStringList unreachable;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
      if (!b->isEnabled() || !b->isVisibleTo(w) || b->window() != w) continue;
      if (QScrollArea* scroll = ui::screenFitScrollArea(w)) scroll->ensureWidgetVisible(b, 0, 0);
      const QPoint centre = b->mapTo(w, b->rect().center());
      QWidget* hit = w->childAt(centre);
      if (!w->rect().contains(centre) || !(hit == b || b->isAncestorOf(hit)))
        unreachable << QStringLiteral("%1 「%2」 at %3,%4 (reaches %5)")
                           .arg(b->objectName(), b->text())
                           .arg(centre.x())
                           .arg(centre.y())
                           .arg(hit ? QString::fromLatin1(hit->metaObject()->className()) + u' ' + hit->objectName()
                                    : QStringLiteral("nothing"));
    }
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QLatin1Char('\n'))));
  }

  // The fit changes nothing but the scrolling, on every window at every
  // screen shops have (1366×768, 1920×1080 at 150 % and 1024×768 less a
  // 40-pixel taskbar, 1920×1080 at 100 %): where the window fits, opening it,
  // typing, Tab, maximising and restoring leave its focus, fonts, palettes and
  // layout as they are without the fit, and it is not wrapped; where it does
  // not fit, it opens on the control it opens on without the fit, Tab goes
  // the same way, the keys do not scroll it, every widget keeps its font
  // and palette, also through maximising and restoring, and each control
  // the program gives the focus is scrolled into sight.
  void theFitChangesNothingButTheScrolling_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("available");
    const std::pair<const char*, QRect> screens[] = {{"1366x768", QRect(0, 0, 1366, 728)},
                                                     {"1280x720", QRect(0, 0, 1280, 680)},
                                                     {"1024x768", QRect(0, 0, 1024, 728)},
                                                     {"1920x1080", QRect(0, 0, 1920, 1040)}};
    for (const auto& [screen, available] : screens)
      for (int i = 0; i < int(windows().size()); ++i)
        QTest::addRow("%s %s", windows()[std::size_t(i)].name, screen) << i << available;
  }
  void theFitChangesNothingButTheScrolling() {
    QFETCH(int, index);
    QFETCH(QRect, available);
    const Walk without = walkThrough(index, available, false);
    const Walk with = walkThrough(index, available, true);
    const QString where = QStringLiteral("%1 on %2x%3: ").arg(QString::fromUtf8(windows()[std::size_t(index)].name))
                              .arg(available.width()).arg(available.height());
    const auto check = [&](const QString& what, const QStringList& off) {
      QVERIFY2(off.isEmpty(), qPrintable(where + what + QStringLiteral(":\n") + off.join(u'\n')));
    };
    const bool fits = available.size().expandedTo(without.frame.size()) == available.size();
    QVERIFY2(with.wrapped != fits, qPrintable(where + (fits ? QStringLiteral("fits but is wrapped") : QStringLiteral("does not fit"))));
    QVERIFY2(with.focus == without.focus, qPrintable(where + QStringLiteral("focus ") + with.focus.join(QStringLiteral(" → ")) +
                                                     QStringLiteral("\n  without the fit ") + without.focus.join(QStringLiteral(" → "))));
    QVERIFY2(with.wrappedAfter == with.wrapped,
             qPrintable(where + QStringLiteral("wrapped by maximising and restoring")));
    QVERIFY2(!with.scrollTakesFocus, qPrintable(where + QStringLiteral("the scroll area takes the focus")));
    QVERIFY2(with.scrolledByKeys.isEmpty(), qPrintable(where + with.scrolledByKeys + QStringLiteral(" scrolled it")));
    check(QStringLiteral("focused by the program out of sight"), with.outOfSight);
    check(QStringLiteral("opened"), differences(without.opened, with.opened, fits));
    check(QStringLiteral("typed"), differences(without.typed, with.typed, fits));
    check(QStringLiteral("maximised"), differences(without.maximised, with.maximised, fits));
    check(QStringLiteral("restored"), differences(without.restored, with.restored, fits));
    if (fits) {
      QCOMPARE(with.size, without.size);
      QCOMPARE(with.restoredSize, without.restoredSize);
    }
  }

  // Whatever the program does with a window that fits (moves it above the
  // screen, grows it past the room, places it by its corner), its frame
  // stays inside the room, the title bar on it, and its content never goes
  // into a scroll area.
  void aMovedOrGrownWindowKeepsItsTitleBarOnTheScreen() {
    const QRect room(0, 0, 1024, 728);
    const QMargins frame(4, 30, 4, 4);
    ui::WindowShow show(nullptr, room, frame);
    qApp->installEventFilter(&show);
    QDialog window;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QLabel(QStringLiteral("中"), &window));
    column->addWidget(new QPushButton(QStringLiteral("終了"), &window));
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"moved above the top", [&] { window.move(100, -50); }},
        {"moved to the top", [&] { window.move(100, 0); }},
        {"moved below the bottom", [&] { window.move(100, 900); }},
        {"grown past the room", [&] { window.resize(400, 2000); }},
        {"placed by its corner", [&] { window.setGeometry(50, 5, 400, 720); }},
    };
    for (const auto& [what, move] : moves) {
      move();
      QTest::qWait(20);
      const QRect outer = window.geometry().marginsAdded(frame);
      QVERIFY2(room.contains(outer), qPrintable(QStringLiteral("%1: frame %2,%3 %4x%5").arg(QLatin1String(what))
                                                    .arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())));
      QVERIFY2(!ui::screenFitScrollArea(&window), what);
    }
  }

  // A window that fits keeps its size and has nothing scrolled; one larger
  // than the room scrolls inside a window of at most the room, its controls
  // where they were in its content.
  void aWindowLargerThanTheRoomScrolls() {
    const QRect room(0, 0, 640, 480);
    for (const QSize size : {QSize(600, 400), QSize(600, 700), QSize(900, 400), QSize(900, 700)}) {
      for (const bool laidOut : {false, true}) {
        const QString what = QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height())
                                 .arg(laidOut ? QStringLiteral("laid out") : QStringLiteral("placed"));
        QDialog window;
        auto* far = new QPushButton(QStringLiteral("終了"), &window);
        if (laidOut) {
          auto* column = new QVBoxLayout(&window);
          column->addStretch();
          column->addWidget(far, 0, Qt::AlignRight);
          window.setMinimumSize(size);
          window.resize(size);
        } else {
          far->setGeometry(size.width() - 90, size.height() - 30, 80, 24);
          window.setFixedSize(size);
        }
        window.move(300, 200);
        ui::fitIntoScreen(&window, room, QMargins(4, 30, 4, 4));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const bool fits = size.width() <= 632 && size.height() <= 446;
        QVERIFY2((ui::screenFitScrollArea(&window) == nullptr) == fits, qPrintable(what));
        if (fits) QCOMPARE(window.size(), size);
        QVERIFY2(room.contains(QRect(window.pos(), window.size().grownBy(QMargins(4, 30, 4, 4)))), qPrintable(what));
        QVERIFY2(window.minimumWidth() <= 632 && window.minimumHeight() <= 446, qPrintable(what));
        if (QScrollArea* scroll = ui::screenFitScrollArea(&window)) scroll->ensureWidgetVisible(far, 0, 0);
        const QPoint centre = far->mapTo(&window, far->rect().center());
        QVERIFY2(window.rect().contains(centre) && window.childAt(centre) == far, qPrintable(what));
      }
    }
  }

  // A window whose content goes into a scroll area keeps its keyboard order
  // (Tab and Enter step through the focus chain) and the control it was to
  // open on, laid out or placed by hand.
  void aScrolledWindowKeepsItsFocusOrder() {
    for (const bool laidOut : {false, true}) {
      QDialog window;
      QLineEdit* boxes[3];
      auto* column = laidOut ? new QVBoxLayout(&window) : nullptr;
      for (int i = 0; i < 3; ++i) {
        auto* holder = new QWidget(&window);  // each box inside a child of its own
        boxes[i] = new QLineEdit(holder);
        boxes[i]->setGeometry(0, 0, 100, 24);
        holder->setGeometry(10, 10 + 300 * i, 120, 30);
        holder->setMinimumSize(120, 30);
        if (column) column->addWidget(holder);
      }
      // The first box, then the last, then the middle one.
      QWidget::setTabOrder(boxes[0], boxes[2]);
      QWidget::setTabOrder(boxes[2], boxes[1]);
      boxes[0]->setFocus();
      window.setFixedSize(700, 900);
      ui::fitIntoScreen(&window, QRect(0, 0, 640, 480), QMargins(4, 30, 4, 4));
      QVERIFY(ui::screenFitScrollArea(&window));
      QCOMPARE(window.focusWidget(), boxes[0]);
      const auto nextBox = [](QWidget* w) {
        do w = w->nextInFocusChain();
        while (!qobject_cast<QLineEdit*>(w));
        return w;
      };
      QVERIFY2(nextBox(boxes[0]) == boxes[2] && nextBox(boxes[2]) == boxes[1], laidOut ? "laid out" : "placed");
    }
  }

  // In a window that scrolls, a grid taller than the room that takes the
  // focus in one of its cells (its editor opened by the program) is scrolled
  // to as the grid, filling the view, its cells left to it; a box the
  // program then focuses far below it comes into sight whole, and so does
  // the grid again, scrolled back up to.
  void theProgramsFocusIsScrolledTo() {
    QDialog window;
    auto* column = new QVBoxLayout(&window);
    auto* top = new QLineEdit(&window);
    auto* grid = new QTableWidget(40, 3, &window);
    grid->setMinimumHeight(900);
    auto* below = new QLineEdit(&window);
    for (QWidget* w : {static_cast<QWidget*>(top), static_cast<QWidget*>(grid), static_cast<QWidget*>(below)})
      column->addWidget(w);
    window.resize(500, 1100);
    ui::fitIntoScreen(&window, QRect(0, 0, 640, 480), QMargins(4, 30, 4, 4));
    QScrollArea* scroll = ui::screenFitScrollArea(&window);
    QVERIFY(scroll);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto inSight = [scroll](QWidget* w) {
      const QRect r(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
      const QRect seen = r & scroll->viewport()->rect();
      return seen.width() == std::min(r.width(), scroll->viewport()->width()) &&
             seen.height() == std::min(r.height(), scroll->viewport()->height());
    };
    top->setFocus();
    QVERIFY(inSight(top));
    grid->setItem(39, 0, new QTableWidgetItem);
    grid->setCurrentCell(39, 0);
    grid->editItem(grid->item(39, 0));
    QVERIFY(QApplication::focusWidget() && grid->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(inSight(grid));
    below->setFocus();
    QVERIFY(inSight(below));
    grid->setFocus();
    QVERIFY(inSight(grid));
    top->setFocus();
    QVERIFY(inSight(top));
  }

  // A box shows the start of a long text the program put into it, also when
  // the text was put in before the window showed; typing keeps its place.
  void aBoxShowsTheStartOfItsText() {
    const QString address = QStringLiteral("北海道札幌市中央区北一条西二丁目一番地　札幌時計台前ビルディング十二階一二〇四号室");
    QDialog window;
    auto* before = new QLineEdit(&window);
    auto* after = new QLineEdit(&window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    before->setGeometry(10, 10, 120, 24);
    after->setGeometry(10, 40, 120, 24);
    combo->setGeometry(10, 70, 120, 24);
    before->setText(address);
    ui::WindowShow show(nullptr, QRect(0, 0, 1366, 728));
    qApp->installEventFilter(&show);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    after->setText(address);
    combo->setEditText(address);
    for (QLineEdit* box : {before, after, combo->lineEdit()}) QCOMPARE(box->cursorPosition(), 0);
    after->setFocus();
    after->end(false);
    QTest::keyClicks(after, QStringLiteral("ab"));
    QVERIFY(after->text().endsWith(QStringLiteral("ab")));
  }

  void everyControlShowsTheFontItInherits_data() { everyTextFitsItsWidget_data(); }
  void everyControlShowsTheFontItInherits() {
    QFETCH(int, index);
    Shown shown(index);
    QWidget* w = shown.window.get();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QStringList off = windowfont_test::controlsOffTheirFont(w);
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QLatin1Char('\n'))));
  }

  // The windows that paint their back colour show it beside their controls
  // (their bottom right corner is clear of them), also where they scroll on
  // a small screen (the corner of their content, scrolled to).
  void theBackColourShows_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QRect>("available");
    const std::pair<const char*, QColor> painted[] = {
        {"伝票処理", QColor(0xff, 0xe0, 0xc0)},        {"期間集計", QColor(0xc0, 0xff, 0xc0)},
        {"月別集計", QColor(0xc0, 0x00, 0x00)},      {"売れ筋メニュー", QColor(192, 192, 255)},
        {"タイムカード表示", QColor(255, 255, 128)}, {"タイムカード", QColor(255, 255, 128)},
        {"勤務表", QColor(192, 192, 255)},          {"印刷方法の選択", QColor(255, 255, 192)},
    };
    for (const QRect available : {QRect(), QRect(0, 0, 1280, 680)})
      for (const auto& [name, back] : painted) {
        int index = 0;
        while (QLatin1String(windows()[std::size_t(index)].name) != QLatin1String(name)) ++index;
        QTest::addRow("%s %s", name, available.isEmpty() ? "" : "1280x720") << index << back << available;
      }
  }
  void theBackColourShows() {
    QFETCH(int, index);
    QFETCH(QColor, back);
    QFETCH(QRect, available);
    ui::WindowShow fit(nullptr, available);
    if (!available.isEmpty()) qApp->installEventFilter(&fit);
    Shown shown(index);
    QWidget* w = shown.window.get();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QPoint corner(w->width() - 2, w->height() - 2);
    if (QScrollArea* scroll = ui::screenFitScrollArea(w)) {
      QWidget* content = scroll->widget();
      const QPoint c(content->width() - 2, content->height() - 2);
      scroll->ensureVisible(c.x(), c.y(), 2, 2);
      corner = content->mapTo(w, c);
    }
    QCOMPARE(w->grab().toImage().pixelColor(corner), back);
  }

  // A painted back colour leaves the controls inside a frame on it their
  // inherited font and palette, and fills the widget under its own drawing.
  void aPaintedBackKeepsTheControlsInherited() {
    QWidget window;
    window.setFixedSize(200, 100);
    window.setFont(ui::gothicFont(9, true));
    ui::paintBackColour(&window, QColor(10, 20, 30));
    auto* frame = new QGroupBox(QStringLiteral("枠"), &window);
    frame->setGeometry(10, 10, 120, 60);
    auto* label = new QLabel(QStringLiteral("中"), frame);
    label->move(10, 25);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(label->font().bold());
    QCOMPARE(QFontInfo(label->font()).family(), QFontInfo(window.font()).family());
    QCOMPARE(label->palette(), window.palette());
    const QImage shot = window.grab().toImage();
    QCOMPARE(shot.pixelColor(190, 90), QColor(10, 20, 30));
    QCOMPARE(shot.pixelColor(frame->x() + 60, frame->y() + 40), QColor(10, 20, 30));  // through the frame
  }

  // A wrapped note that needs more lines than its box gets them: the box and
  // the frame around it grow, and what lies below moves down as far.
  void aWrappedNoteIsGivenRoom() {
    QWidget window;
    window.setFixedSize(300, 200);
    auto* frame = new QWidget(&window);
    frame->setGeometry(10, 10, 280, 40);
    auto* note = new QLabel(QStringLiteral("集計期間を変更した場合は「再計算」ボタンをクリックしてください。"), frame);
    note->setWordWrap(true);
    note->setGeometry(150, 4, 120, 30);
    auto* below = new QLabel(QStringLiteral("下"), &window);
    below->move(10, 60);
    auto* beside = new QLabel(QStringLiteral("横"), frame);
    beside->move(10, 4);
    const int need = note->heightForWidth(120);
    QVERIFY(need > 30);
    ui::giveRoomBelow(note);
    const int extra = need - 30;
    QCOMPARE(note->height(), need);
    QCOMPARE(frame->height(), 40 + extra);
    QCOMPARE(below->y(), 60 + extra);
    QCOMPARE(beside->y(), 4);
    QCOMPARE(window.size(), QSize(300, 200 + extra));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    window.show();
    QVERIFY(ui::unfittedTexts(&window).isEmpty());
  }
};

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
