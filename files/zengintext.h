#pragma once
// The characters of a Zengin transfer file: the half-width narrowing of the
// stored texts and the character set a record may hold.
//
// A record holds 120 one-byte characters of the Zengin set: the digits, the
// upper-case letters A to Z, the half-width katakana ｦ and ｱ to ﾝ with the
// voiced marks ﾞ and ﾟ, the blank and the symbols ( ) - . / ｢ ｣ \. Small
// kana (ｧ ｨ ｩ ｪ ｫ ｬ ｭ ｮ ｯ), the long-vowel mark, lower-case letters, kanji
// and hiragana are not in it.
#include <QString>

namespace kotori::files {

// The text with its full-width forms narrowed: full-width letters, digits,
// symbols and the ideographic blank become ASCII, full-width katakana become
// half-width (a voiced or semi-voiced one becomes two characters: ガ is ｶﾞ,
// ヴ is ｳﾞ), and the Japanese punctuation that has a half-width form takes it
// (ー ｰ, 「 ｢, 」 ｣, ・ ･, 。 ｡, 、 ､, ゛ ﾞ, ゜ ﾟ). The input method's minus,
// wave dash and yen sign are taken as their CP932 forms first (－ is "-", ¥
// and ￥ are "\"). Everything else (kanji, hiragana, ヮ ヰ ヱ ヵ ヶ) stays.
QString narrowToHalfWidth(const QString& text);

// True when c may stand in a Zengin record.
bool isZenginChar(QChar c);

// The first character of text that may not stand in a record; none: null QChar.
QChar firstNonZenginChar(const QString& text);

// The text a message shows for the allowed characters.
QString zenginCharsetText();

// Why value cannot fill the record's text field `field` of width
// characters: a character outside the set, or too long once narrowed. Empty
// when it fits. The transfer file refuses such a value with this message,
// and the boxes where the value is typed refuse it with the same one.
QString zenginTextProblem(const QString& field, const QString& value, int width);

// The two texts of the transfer file that the user types: the department's
// company name (the header) and an employee's account holder (a data record).
inline const QString kConsignorNameField = QStringLiteral("会社名(半角カナ)");
inline constexpr int kConsignorNameWidth = 40;
inline const QString kAccountHolderField = QStringLiteral("口座名義");
inline constexpr int kAccountHolderWidth = 30;
inline QString consignorNameProblem(const QString& value) {
  return zenginTextProblem(kConsignorNameField, value, kConsignorNameWidth);
}
inline QString accountHolderProblem(const QString& value) {
  return zenginTextProblem(kAccountHolderField, value, kAccountHolderWidth);
}

}  // namespace kotori::files
