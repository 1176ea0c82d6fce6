#pragma once
// Small text and date helpers that almost every window calls.
#include <QString>
#include <QStringList>

#include <optional>

namespace kotori {

// The number of days of a month (Gregorian calendar); month 1 to 12.
int daysInMonth(int year, int month);

// The text without any "," or "，" (typed text that feeds a file never holds
// a comma).
QString stripCommas(const QString& text);

// Typed figures as the number readers take them. A Japanese keyboard with
// the input method on types full-width figures; each becomes its half-width
// form: "０"-"９" the digits, "＋" "+", "－" and the minus sign "−" (U+2212)
// "-", "，" ",", "．" "." and "：" ":". The long vowel mark "ー", which the
// minus key gives in hiragana mode, is "-" where a digit or a point follows
// it ("ー５" is -5); anywhere else it stays. Every other character stays.
QString halfWidthFigures(const QString& text);

// The text of a typed number or time as a box or cell that takes one keeps
// it: half-width figures (halfWidthFigures) without any comma, so that
// "５００" counts 500 where the leading-number rule alone would count 0.
// Boxes whose stored text keeps its commas read through halfWidthFigures.
QString typedNumberText(const QString& text);

// Whether two numbers kept as text (社員番号) are the same once their figures
// are half width: "００１" typed with the input method on finds "001".
bool sameNumberText(const QString& a, const QString& b);

// The files a message names for the user, one a line, each with its
// folders (in the system's own separators), so that the user can find it.
QString pathLines(const QStringList& paths);

// A CSV cell without "," and without the yen sign: "\" and, since amounts are
// formatted in Unicode here, "¥" (U+00A5) and "￥" (U+FFE5).
QString csvCellText(const QString& text);

// A CSV field that keeps its text whole: a text holding ",", a double quote,
// CR or LF stands between double quotes with each of its quotes doubled
// (what spreadsheets read back as the one text); any other text as it is.
QString csvField(const QString& text);

// A duration as windows and prints show it: the whole hours (which may
// exceed 24), a colon and the minutes in two digits, a minus sign before a
// negative one: 64 is "1:04", 780 "13:00", -5 "-0:05". CSV files keep the
// forms their writers always had.
QString hoursMinutesText(long long minutes);
// The same text of a magnitude of minutes after prefix ("", "-" or " ").
QString minutesText(const char* prefix, unsigned long long minutes);
// The minutes of such a text, also with one leading blank (" 1:04", as the
// right-aligned lists show it); nothing for any other text. CSV writers fed
// with the shown texts rebuild their own forms from it.
std::optional<long long> shownMinutes(const QString& text);

struct SaveResult {
  bool ok = true;
  QString message;  // why it failed (developer text)
  explicit operator bool() const { return ok; }
};

// Writes a prepared export text to path in CP932, followed by one CR LF,
// through a temporary file renamed into place.
SaveResult writeExportText(const QString& path, const QString& exportText);

}  // namespace kotori
