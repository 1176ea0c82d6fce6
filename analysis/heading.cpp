/*
 * Puts together the heading texts of the screen charts, the prints and the CSV exports from one
 * AnalysisHeading. headingLines is the centre: it asks the form predicates which lines a form
 * carries, has titleLine, periodLine and conditionLine build them, and cuts the condition line
 * into pieces for most prints. csvHeading joins the same three lines for the exports. The
 * functions keep no state, so the result depends on the heading and the form alone.
 */
#include "analysis/heading.h"

namespace kotori::analysis {

namespace {

// The blank comes before the number whatever its width, so June 1 reads " 6月 1日" without zero
// padding.
QString blankNumber(int n) { return QStringLiteral(" ") + QString::number(n); }

bool splitForm(HeadingForm f) {
  return f == HeadingForm::BarPrint || f == HeadingForm::PiePrint || f == HeadingForm::LinePrint ||
         f == HeadingForm::TablePrint;
}

// Says only whether the form has room for head counts; conditionLine also requires the detailed
// customer type. A form added to the enum without a case here falls under default and gets them.
bool formHasHeadCounts(AnalysisKind kind, HeadingForm f) {
  switch (f) {
    case HeadingForm::ScreenBar:
    case HeadingForm::ScreenPie:
    case HeadingForm::ScreenLine: return false;
    case HeadingForm::BarPrint: return kind == AnalysisKind::Menu;
    default: return true;
  }
}

bool formHasTitle(AnalysisKind kind, HeadingForm f) {
  switch (f) {
    case HeadingForm::ScreenBar:
    case HeadingForm::ScreenPie:
    case HeadingForm::ScreenLine:
    case HeadingForm::TablePrint: return false;
    case HeadingForm::BarPrint: return kind == AnalysisKind::Menu;
    default: return true;
  }
}

}  // namespace

QString titleText(AnalysisKind kind) {
  return kind == AnalysisKind::Menu ? QStringLiteral("売れ筋メニューレポート") : QStringLiteral("集客状況レポート");
}

QString itemLabel(const AnalysisHeading& h) { return QStringLiteral("【") + h.itemText + QStringLiteral("】"); }

// The measure counts only in the traffic analysis; a menu heading gets the Sunday week whatever
// its displayItem holds.
QString weekNote(const AnalysisHeading& h) {
  if (h.axis != Axis::Week) return {};
  const bool sales = h.kind == AnalysisKind::Traffic && h.displayItem == DisplayItem::Sales;
  return sales ? QStringLiteral("(週:月曜～日曜)") : QStringLiteral("(週:日曜～土曜)");
}

QString titleLine(const AnalysisHeading& h, bool withItem) {
  QString t = titleText(h.kind);
  if (withItem) t += itemLabel(h) + weekNote(h);
  return t;
}

QString periodLine(const AnalysisHeading& h) {
  const Period& p = h.conditions.period;
  const QString prefix = h.kind == AnalysisKind::Menu ? QStringLiteral("【売れ筋メニュー") : QStringLiteral("【集客状況");
  return prefix + blankNumber(p.startYear) + QStringLiteral("年") + blankNumber(p.startMonth) + QStringLiteral("月") +
         blankNumber(p.startDay) + QStringLiteral("日～") + blankNumber(p.endYear) + QStringLiteral("年") +
         blankNumber(p.endMonth) + QStringLiteral("月") + blankNumber(p.endDay) + QStringLiteral("日 ");
}

QString headCountPart(const CountConditions& c) {
  static const char16_t* labels[4] = {u"  男性:", u"  女性:", u"  男児:", u"  女児:"};
  static const char16_t* modes[3] = {u"ピタ", u"以上", u"未満"};
  QString t;
  for (std::size_t i = 0; i < 4; ++i) {
    t += QString::fromUtf16(labels[i]) + blankNumber(c.headCounts[i]) + QStringLiteral("人");
    const int m = c.headCountModes[i];
    // A mode outside 0 to 2 leaves the bare number, which also keeps the index inside modes. Count
    // 2 with mode 1 gives "  男性: 2人以上".
    if (m >= 0 && m <= 2) t += QString::fromUtf16(modes[m]);
  }
  return t;
}

QString conditionLine(const AnalysisHeading& h, HeadingForm form) {
  if (form == HeadingForm::ScreenLine) return {};
  const CountConditions& c = h.conditions;
  const bool headCounts = formHasHeadCounts(h.kind, form) && c.customerType == kDetailedCustomerType;
  // Ten ranked items already bring the note, nine do not. In the traffic analysis it also needs
  // the order by rank.
  const bool topTen = form == HeadingForm::ScreenPie && h.rankCount >= 10;
  QString t = QStringLiteral(" 曜日:") + listText(weekdayTexts(), c.weekday);
  if (h.kind == AnalysisKind::Menu) {
    t += QStringLiteral("  時間帯:") + listText(timeBandTexts(), c.timeBand);
    t += QStringLiteral("  客層:") + listText(customerTypeTexts(), c.customerType);
    if (headCounts) t += headCountPart(c);
    t += QStringLiteral("  分類:") + h.menuClassText;
    if (topTen) t += QStringLiteral("(上位10品)");
    // Closes the bracket that periodLine opened.
    t += QStringLiteral("】");
    return t;
  }
  const bool sales = h.displayItem == DisplayItem::Sales;
  if (!sales) {
    t += QStringLiteral("  客層:") + listText(customerTypeTexts(), c.customerType);
    if (headCounts) t += headCountPart(c);
  }
  t += sales ? QStringLiteral("  表示項目:売上金額") : QStringLiteral("  表示項目:来客数");
  if (topTen && h.displayOrder == DisplayOrder::ByRank) t += QStringLiteral("(上位10)");
  return t;
}

QStringList piecesOf45(const QString& text) {
  QStringList pieces;
  // Cutting UTF-16 units could split a surrogate pair between two pieces. A text of 100 characters
  // gives pieces of 45, 45 and 10.
  const QList<uint> chars = text.toUcs4();  // characters, not UTF-16 units
  for (qsizetype i = 0; i < chars.size(); i += 45)
    pieces << QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData() + i),
                                std::min<qsizetype>(45, chars.size() - i));
  return pieces;
}

HeadingLines headingLines(const AnalysisHeading& h, HeadingForm form) {
  HeadingLines lines;
  if (formHasTitle(h.kind, form)) lines.title = titleLine(h, form == HeadingForm::LinePrint || form == HeadingForm::SeriesCsv);
  if (form != HeadingForm::ScreenLine) lines.period = periodLine(h);
  lines.condition = conditionLine(h, form);
  // The traffic bar print is the one split form that keeps its condition line whole. The screen
  // line chart has an empty condition and so ends up with no pieces at all.
  if (splitForm(form) && !(h.kind == AnalysisKind::Traffic && form == HeadingForm::BarPrint))
    lines.conditionPieces = piecesOf45(lines.condition);
  else if (!lines.condition.isEmpty())
    lines.conditionPieces = QStringList{lines.condition};
  return lines;
}

// Meant for the two CSV forms, which both have a title; a form without one would begin with an
// empty line.
QString csvHeading(const AnalysisHeading& h, HeadingForm form) {
  const HeadingLines l = headingLines(h, form);
  const QString crlf = QStringLiteral("\r\n");
  return l.title + crlf + l.period + crlf + l.condition + crlf;
}

}  // namespace kotori::analysis
