/*
 * Prints employee records as one ruled page each, at fixed positions on a grid of 1000 by 2000
 * units. A SheetContext gathers the department's names, work kinds, forms and the day once, and is
 * then shared by each sheet of a run. Small text functions turn stored values into the printed
 * wording, and the drawing functions place those texts over the frame. The rules of the frame and
 * the positions of the texts are separate numbers, so moving a row means changing both. The
 * remarks are laid out character by character, apart from the other texts.
 */
#include "roster/datasheet.h"

#include "files/dates.h"
#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/employeeedit.h"
#include "masters/employees.h"
#include "pay/payrolllist.h"
#include "ui/printfit.h"
#include "ui/printjob.h"

namespace kotori::roster {

namespace {

const ui::Font kTitleFont{QString(), 12, true};
const ui::Font kBold9{QString(), 9, true};
const ui::Font kPlain9{QString(), 9, false};

constexpr double kHeavy = 4;
constexpr double kThin = 1;

// The frame's full width.
constexpr double kLeft = 70;
// The 880 units from kLeft divide exactly into four columns of 220. Seven weekday columns of 125
// leave 5 units over, which widen the last one.
constexpr double kRight = 950;
// What a text keeps clear of the rule it ends before.
constexpr double kGap = 5;

QString blankNumber(std::int64_t n) { return pay::signedText(n); }

const QChar kStoredCr(0x2228);  // ∨
const QChar kStoredLf(0x2227);  // ∧

// Raw CR and LF are turned into these marks before the test, so one check covers both forms. A
// mark typed as ordinary text counts as a break too.
bool isBreakMark(QChar c) { return c == kStoredCr || c == kStoredLf; }

}  // namespace

SheetContext sheetContext(const files::SharedState& shared, const files::WorkKindList& kinds,
                          const files::EmploymentFormList& forms, const QDate& today) {
  SheetContext ctx;
  ctx.deptName = shared.currentDeptName();
  // For a department that is not in the list the captions stay empty, and the sheet leaves their
  // places blank.
  if (shared.depts.contains(shared.currentDept)) {
    for (int k = 0; k < files::kPayItemCount; ++k)
      ctx.payItemNames[std::size_t(k)] = shared.depts.payItemName(shared.currentDept, k);
  }
  // Plain assignment lets a later kind replace an earlier one with the same ID; an insert would
  // keep the first.
  for (const files::WorkKind& kind : kinds.kinds) ctx.workKindNames[kind.id] = kind.name;
  ctx.forms = forms;
  ctx.today = today;
  return ctx;
}

// ---- Texts ------------------------------------------------------------------

QString employmentFormName(const files::EmploymentFormList& forms, std::int32_t id) {
  QString name;
  // The loop runs on after a match, which is what makes the last form with the ID win.
  for (const files::EmploymentForm& f : forms.forms)
    if (f.id == id) name = f.name;
  return name;
}

QString birthDateText(const files::EmployeeRecord& e) {
  // One index picks the year, month and day out of three parallel arrays.
  const auto b = static_cast<std::size_t>(files::BirthDate);
  const QString era = e.choices[files::BirthEra] == 0 ? QStringLiteral("昭和") : QStringLiteral("平成");
  return era + blankNumber(e.dateYears[b]) + QStringLiteral("年") + blankNumber(e.dateMonths[b]) +
         QStringLiteral("月") + blankNumber(e.dateDays[b]) + QStringLiteral("日生まれ");
}

QString hireDateText(const files::EmployeeRecord& e) {
  const auto h = static_cast<std::size_t>(files::HireDate);
  return blankNumber(e.dateYears[h]) + QStringLiteral("年") + blankNumber(e.dateMonths[h]) + QStringLiteral("月") +
         blankNumber(e.dateDays[h]) + QStringLiteral("日入社");
}

QString weekdayKindText(const SheetContext& ctx, int kindId) {
  // The department's own kinds are searched first, so a kind stored under the ID kCannotWork would
  // show its own name instead of the fixed text.
  if (const auto it = ctx.workKindNames.find(kindId); it != ctx.workKindNames.end()) return it->second;
  if (kindId == files::kCannotWork) return QStringLiteral("出勤不可");
  return {};
}

QString typedMoneyText(const QString& typed) {
  // An empty field is told apart here, before any number is read from it.
  if (typed.isEmpty()) return {};
  return yenText(leadingNumber(typedNumberText(typed)));
}

PayLine payLine(const files::EmployeeRecord& e, const QDate& today) {
  switch (e.payType()) {
    case 0: {
      // The hourly wage depends on the day passed in. When none is in force the amount becomes 0,
      // which prints as nothing, while the caption 時給 still appears.
      const std::optional<float> wage = masters::wageInForce(e, today);
      return {QStringLiteral("時給"), yenText(wage ? static_cast<double>(*wage) : 0.0)};
    }
    case 1: return {QStringLiteral("月給"), typedMoneyText(e.text(files::MonthlyWage))};
    case 2: return {QStringLiteral("日給"), typedMoneyText(e.text(files::DailyWage))};
    // An unknown pay type gives two empty texts, and the drawing code skips both.
    default: return {};
  }
}

QString dependantsText(double dependants) {
  const QString plain = masters::plainNumber(dependants);
  // The blank stands where a minus sign would, so a negative value gets no extra blank: -1 gives
  // "-1人".
  return (dependants >= 0 ? QStringLiteral(" ") + plain : plain) + QStringLiteral("人");
}

QString bankLineText(const files::EmployeeRecord& e) {
  return e.text(files::BankCode) + e.text(files::BranchCode) + e.accountTypeText + QLatin1Char(' ') +
         e.text(files::AccountNumber) + QLatin1Char(' ') + e.text(files::AccountHolder);
}

std::vector<PlacedChar> remarksLayout(const QString& remarks, double x0, double y0) {
  std::vector<PlacedChar> out;
  // The column is raised before a character is placed, so a line begun at 0 puts its first
  // character at column 1. That is why the first line starts at x0 + 15.
  int column = 0;
  int row = 0;
  for (QChar c : remarks) {
    if (c == QChar(13)) c = kStoredCr;
    else if (c == QChar(10)) c = kStoredLf;
    ++column;
    // A wrap leaves the column at 0 and the current character is placed there. The 54th character
    // of the first line thus lands at x0 on the second line, and that line has room for columns 0
    // to 53.
    if (column == 54) {
      column = 0;
      // Rows 0 to 3 are the four lines. Needing a fifth ends the loop, and the rest of the remarks
      // is not printed.
      if (++row > 3) break;
    }
    if (isBreakMark(c)) {
      // For "ab", CR, LF, the CR arrives at column 3 and moves down one row; the LF then arrives
      // at column 1 and only undoes the count. A break that itself causes the wrap above finds
      // column 0 and moves no further, so a full line followed by a break advances one row, not
      // two.
      if (column > 1) {
        column = 0;
        if (++row > 3) break;
      } else if (column == 1) {
        column = 0;
      }
      continue;
    }
    // With the default origin the furthest character starts at 90 + 15 * 53 = 885 and the last row
    // at 1900, both inside the frame.
    out.push_back({x0 + 15.0 * column, y0 + 50.0 * row, c});
  }
  return out;
}

// ---- Drawing ------------------------------------------------------------------

void drawSheetFrame(ui::PrintSurface& page) {
  // Heavy rules: the outer box and the band borders.
  page.line(kLeft, 92, kLeft, 1952, kHeavy);
  page.line(kLeft, 92, kRight, 92, kHeavy);
  page.line(kRight, 92, kRight, 1952, kHeavy);
  page.line(kLeft, 1952, kRight, 1952, kHeavy);
  // A rule stands 8 units above the text row it opens: 142 over texts at 150, 1542 over those at
  // 1550. Keep that offset when moving a band.
  for (double y : {142, 492, 692, 842, 992, 1542, 1592, 1692}) page.line(kLeft, y, kRight, y, kHeavy);

  // Thin solid lines.
  for (double y : {592, 642, 742, 792, 892, 942, 1092, 1242, 1392, 1642}) page.line(kLeft, y, kRight, y, kThin);
  // These stop at 680 so that the box on the right, from 680 to 950 and from 142 to 492, stays
  // open for the photo.
  for (double y : {192, 242, 392, 442}) page.line(kLeft, y, 680, y, kThin);
  for (double x : {180, 390, 540, 850}) page.line(x, 92, x, 142, kThin);
  page.line(680, 92, 680, 492, kThin);
  page.line(190, 142, 190, 492, kThin);
  page.line(390, 392, 390, 442, kThin);
  page.line(490, 392, 490, 442, kThin);
  page.line(280, 492, 280, 692, kThin);
  page.line(190, 692, 190, 842, kThin);
  page.line(390, 692, 390, 742, kThin);
  page.line(590, 692, 590, 742, kThin);
  // Six rules make seven weekday cells, through both the row of day names and the row of work
  // kinds.
  for (int k = 1; k <= 6; ++k) page.line(kLeft + 125 * k, 892, kLeft + 125 * k, 992, kThin);
  page.line(390, 1542, 390, 1592, kThin);
  page.line(490, 1542, 490, 1592, kThin);
  page.line(390, 1592, 390, 1642, kThin);
  page.line(290, 1642, 290, 1692, kThin);

  // Dashed lines.
  page.dashedLine(290, 542, kRight, 542, kThin);
  page.dashedLine(190, 292, 680, 292, kThin);
  page.dashedLine(190, 342, 680, 342, kThin);
  for (double y : {1042, 1142, 1192, 1292, 1342, 1442, 1492, 1742}) page.dashedLine(kLeft, y, kRight, y, kThin);
  for (int k = 1; k <= 3; ++k) {
    const double x = kLeft + 220 * k;
    // Each 100-unit stroke spans two rows, the captions and the amounts below them, for
    // allowances, deductions and insurance in turn.
    for (double top : {1142, 1292, 1442}) page.dashedLine(x, top, x, top + 100, kThin);
  }
}

void drawPersonalBlock(ui::PrintSurface& page, const files::EmployeeRecord& e, const SheetContext& ctx) {
  // Each text ends before the rule (or the text) on its right: a long one is
  // set smaller there.
  // A name takes more lines within its row of 50 units rather than being cut.
  auto put = [&page](double x, double y, const QString& text, double rule, ui::TextKind kind = ui::TextKind::Plain) {
    // Empty texts are dropped here, so callers may pass missing data without testing it.
    if (!text.isEmpty()) ui::fittedText(page, x, y, text, kBold9, rule - kGap, ui::kBlack, kind, {y - 2, y + 48});
  };
  const QString title = ctx.deptName + e.name + QStringLiteral("さんのデータ");
  // The title stands above the frame, which begins at 92, so it may run to the full width without
  // keeping the gap.
  ui::fittedText(page, 80, 40, title, kTitleFont, kRight);

  put(80, 100, QStringLiteral("氏名"), 180);
  put(190, 100, e.name, 390, ui::TextKind::Name);
  put(400, 100, QStringLiteral("従業形態"), 540);
  put(550, 100, employmentFormName(ctx.forms, e.choices[files::EmploymentFormId]), 680);
  put(700, 100, QStringLiteral("社員番号"), 850);
  put(870, 100, e.text(files::EmployeeNumber), kRight);
  // A photo that cannot be read leaves its box empty; the sheet goes on.
  if (!e.photoPath.isEmpty()) page.picture(700, 160, 230, 260, e.photoPath);
  put(80, 150, QStringLiteral("生年月日"), 190);
  // The limit of 600 is no rule but the place where the sex is printed on the same row, so the
  // date must end by 595.
  put(200, 150, birthDateText(e), 600);
  put(200, 200, hireDateText(e), 680);
  put(600, 150, e.params[files::Sex] == 0 ? QStringLiteral("男性") : QStringLiteral("女性"), 680);
  put(80, 300, QStringLiteral("住所"), 190);
  put(80, 400, QStringLiteral("電話番号"), 190);
  put(400, 400, QStringLiteral("携帯電話"), 490);
  put(80, 600, QStringLiteral("緊急連絡先電話番号"), 280);
  put(80, 650, QStringLiteral("緊急連絡先メモ"), 280);
  put(80, 500, QStringLiteral("緊急連絡先住所"), 280);
  put(200, 250, e.homeAddress[0] + e.homeAddress[1] + e.homeAddress[2], 680);
  const QString& rest = e.text(files::AddressRest);
  // The rest of the address fills two rows of 23 characters. One of 30 splits into 23 and 7; past
  // 46 the remainder is not printed.
  put(200, 300, rest.left(23), 680);
  put(200, 350, rest.mid(23, 23), 680);
  put(200, 400, e.text(files::Phone), 390);
  put(500, 400, e.text(files::MobilePhone), 680);
  put(290, 600, e.text(files::EmergencyPhone), kRight);
  // Cut at 27 characters, unlike the phone above it, which is passed whole.
  put(290, 650, e.text(files::EmergencyMemo).left(27), kRight);
  put(290, 500, e.emergencyAddress[0] + e.emergencyAddress[1] + e.emergencyAddress[2], kRight);
  put(290, 550, e.text(files::EmergencyAddressRest).left(50), kRight);
  put(100, 700, QStringLiteral("通勤形態"), 190);
  // The stored choice is an index into the list of commute modes, so it is checked at both ends
  // first; an index outside leaves the cell blank.
  const int commute = e.choices[files::CommuteMode];
  if (commute >= 0 && commute < masters::commuteModes().size())
    put(200, 700, masters::commuteModes()[commute], 390);
  put(400, 700, QStringLiteral("通勤時間"), 590);
  put(600, 700, e.text(files::CommuteHours) + QStringLiteral("時間") + e.text(files::CommuteMinutes) +
                    QStringLiteral("分"), kRight);
  put(100, 750, QStringLiteral("最寄駅"), 190);
  put(200, 750, e.text(files::NearestStation), kRight);
  put(100, 800, QStringLiteral("通勤経路"), 190);
  put(200, 800, e.text(files::CommuteRoute), kRight);
}

void drawPayBlock(ui::PrintSurface& page, const files::EmployeeRecord& e, const SheetContext& ctx) {
  // An amount is set smaller, never cut; a bank's line takes more lines
  // within its row of 50 units.
  auto put = [&page](double x, double y, const QString& text, bool bold, double rule,
                     ui::TextKind kind = ui::TextKind::Plain) {
    if (!text.isEmpty())
      ui::fittedText(page, x, y, text, bold ? kBold9 : kPlain9, rule - kGap, ui::kBlack, kind, {y - 2, y + 48});
  };
  // The captions are shared out by index: 0 to 2 for allowances, 3 to 6 for deductions, 7 to 10
  // for insurance. payItemNames must therefore hold at least eleven.
  auto caption = [&ctx](int k) { return ctx.payItemNames[std::size_t(k)]; };
  // The four cells of the allowance, deduction and insurance rows.
  auto quarter = [](int k) { return kLeft + 220.0 * (k + 1); };

  put(400, 850, QStringLiteral("基本出勤パターン"), true, kRight);
  for (int d = 0; d < 7; ++d) {
    // The cell edge is worked out from the same 125-unit step as the frame, so the two must change
    // together.
    const double cellRight = kLeft + 125.0 * (d + 1);
    put(120 + 125 * d, 900, weekdayShort(d), true, cellRight);
    put(80 + 125 * d, 950, weekdayKindText(ctx, e.weekdayKinds[std::size_t(d)]), true, cellRight);
  }
  put(400, 1000, QStringLiteral("給料設定"), true, kRight);
  // The day comes from the context, so the sheets of one run use the same date for the wage.
  const PayLine pay = payLine(e, ctx.today);
  put(100, 1050, pay.type, true, 500);
  put(500, 1050, pay.amount, true, kRight, ui::TextKind::Amount);

  put(400, 1100, QStringLiteral("手当て"), true, kRight);
  put(90, 1150, QStringLiteral("交通費"), false, quarter(0));
  // Transport has a fixed caption in the first cell, so the three named allowances start in the
  // second, one cell on from their index. The amounts below need no such shift, as allowances[0]
  // belongs to the first cell.
  for (int k = 0; k < 3; ++k) put(310 + 220 * k, 1150, caption(k), false, quarter(k + 1));
  for (int k = 0; k < 4; ++k)
    put(80 + 220 * k, 1200, typedMoneyText(e.allowances[std::size_t(k)]), false, quarter(k), ui::TextKind::Amount);

  put(400, 1250, QStringLiteral("控除"), true, kRight);
  for (int k = 0; k < 4; ++k) put(90 + 220 * k, 1300, caption(3 + k), false, quarter(k));
  for (int k = 0; k < 4; ++k)
    put(80 + 220 * k, 1350, typedMoneyText(e.deductions[std::size_t(k)]), false, quarter(k), ui::TextKind::Amount);

  put(400, 1400, QStringLiteral("社会保険税額等"), true, kRight);
  for (int k = 0; k < 4; ++k) put(90 + 220 * k, 1450, caption(7 + k), false, quarter(k));
  // Insurance amounts are stored as numbers and go straight to yenText, whereas allowances and
  // deductions are typed text that must be read first.
  for (int k = 0; k < 4; ++k)
    put(80 + 220 * k, 1500, yenText(static_cast<double>(e.insuranceAmounts[std::size_t(k)])), false, quarter(k),
        ui::TextKind::Amount);

  // Only the value 1 selects 甲; any other stored value prints 乙. The payment method below is
  // decided the same way.
  put(100, 1550, e.taxColumnKou == 1 ? QStringLiteral("甲申告") : QStringLiteral("乙申告"), false, 390);
  put(400, 1550, QStringLiteral("扶養家族"), false, 490);
  put(500, 1550, dependantsText(e.dependants), false, kRight);
  put(100, 1600, QStringLiteral("給料支払方法"), false, 390);
  put(400, 1600, e.paymentMethod == 1 ? QStringLiteral("手渡し") : QStringLiteral("振込み"), false, kRight);
  put(100, 1650, QStringLiteral("給与振り込み先銀行"), false, 290);
  put(300, 1650, bankLineText(e), false, kRight, ui::TextKind::Name);
  put(100, 1700, QStringLiteral("備考"), false, kRight);
}

void drawEmployeeSheet(ui::PrintSurface& page, const files::EmployeeRecord& e, const SheetContext& ctx) {
  drawSheetFrame(page);
  drawPersonalBlock(page, e, ctx);
  drawPayBlock(page, e, ctx);
  // Characters are drawn singly so that each keeps its 15-unit step whatever its own width. The
  // default origin puts the first row at 1750, below the heading at 1700.
  for (const PlacedChar& p : remarksLayout(e.memos[files::Remarks]))
    page.text(p.x, p.y, QString(p.c), kPlain9);
}

bool printEmployeeSheets(ui::Dialogs& dialogs, ui::Printer& printer, const files::EmployeeTable& table,
                         int shownIndex, bool all, const SheetContext& ctx) {
  dialogs.message(kSheetAdvice);
  std::vector<int> pages;
  if (all) {
    for (int i = 0; i < table.count(); ++i) pages.push_back(i);
  } else if (shownIndex >= 0 && shownIndex < table.count()) {
    pages.push_back(shownIndex);
  }
  return ui::runPrintJobIfAny(
      dialogs, printer, ui::Orientation::Portrait, QStringLiteral("個人データ"),
      [&](ui::PrintSurface& page) {
        // Returning false reports that nothing was drawn, so an empty list does not produce a
        // blank sheet.
        if (pages.empty()) return false;
        // The units are set once, before the first sheet, and the later pages rely on them still
        // holding.
        page.setPageUnits(kSheetWidth, kSheetHeight);
        for (std::size_t k = 0; k < pages.size(); ++k) {
          // The page is advanced before each sheet but the first, so no blank page leads or trails
          // the run.
          if (k > 0) page.newPage();
          drawEmployeeSheet(page, table.employees[std::size_t(pages[k])], ctx);
        }
        return true;
      },
      false);
}

}  // namespace kotori::roster
