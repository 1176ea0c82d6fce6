#pragma once
// The heading of every output of the sales analyses: the title line, the
// period line and the condition line, and the item label of the line chart.
//
// The heading is built from what the figures were computed with (the
// conditions as they stood at the last recalculation), never from controls
// changed since, and from the view of those figures (the traffic
// analysis's measure and order, the number of ranked items, the chosen
// item). Each output form takes the lines it needs:
//
//   menu:    【売れ筋メニュー 2007年 6月 1日～ 2007年 6月 30日 
//             曜日:全て  時間帯:全て  客層:全て  分類:全て】
//   traffic: 【集客状況 2007年 6月 1日～ 2007年 6月 30日 
//             曜日:全て  客層:全て  表示項目:来客数
//
// The traffic condition line names its measure, and in sales mode states
// only the weekday (the customer type does not apply to sales).
#include "analysis/conditions.h"
#include "analysis/ranking.h"

namespace kotori::analysis {

struct AnalysisHeading {
  AnalysisKind kind = AnalysisKind::Menu;
  CountConditions conditions;  // as computed
  QString menuClassText = QStringLiteral("全て");  // menu analysis: 全て or the class's name, as computed
  DisplayItem displayItem = DisplayItem::Visitors;
  DisplayOrder displayOrder = DisplayOrder::ByRank;
  int rankCount = 0;
  QString itemText;      // the chosen item: a menu item's name, or "9時"
  Axis axis = Axis::Day; // the axis of the chosen item's series
};

// The outputs and the heading form each one uses.
enum class HeadingForm {
  ScreenBar, ScreenPie, ScreenLine,
  BarPrint, PiePrint, LinePrint, TablePrint,
  TableCsv, SeriesCsv,
};

struct HeadingLines {
  QString title;          // empty where the form has no title line
  QString period;
  QString condition;      // empty for the screen line chart
  QStringList conditionPieces;  // the condition line cut into 45 characters (the split forms), else whole
};

QString titleText(AnalysisKind kind);  // "売れ筋メニューレポート" / "集客状況レポート"
// "【item】".
QString itemLabel(const AnalysisHeading& h);
// Which week a week axis counts: "(週:日曜～土曜)" for menus and visitors,
// "(週:月曜～日曜)" for sales; empty unless the axis is 週.
QString weekNote(const AnalysisHeading& h);
// The title line; with the item label (and the week note) for the series
// outputs.
QString titleLine(const AnalysisHeading& h, bool withItem);
QString periodLine(const AnalysisHeading& h);
// The head-count part: "  男性: 2人以上  女性: 0人ピタ  男児: 0人ピタ  女児: 0人ピタ".
QString headCountPart(const CountConditions& c);
// The condition line of a form.
QString conditionLine(const AnalysisHeading& h, HeadingForm form);
// text in pieces of 45 characters (the last one shorter); nothing for an
// empty text.
QStringList piecesOf45(const QString& text);
HeadingLines headingLines(const AnalysisHeading& h, HeadingForm form);
// The three heading lines of the CSV exports, each ended by CR LF.
QString csvHeading(const AnalysisHeading& h, HeadingForm form);

}  // namespace kotori::analysis
