#include "files/zengintext.h"

#include "files/cp932.h"

namespace kotori::files {

namespace {

// Full-width katakana from ァ (U+30A1) to ヶ (U+30F6), each followed by its
// half-width form; an empty form keeps the character.
const char16_t* const kKatakana[] = {
    u"ｧ", u"ｱ", u"ｨ", u"ｲ", u"ｩ", u"ｳ", u"ｪ", u"ｴ", u"ｫ", u"ｵ",           // ァア ィイ ゥウ ェエ ォオ
    u"ｶ", u"ｶﾞ", u"ｷ", u"ｷﾞ", u"ｸ", u"ｸﾞ", u"ｹ", u"ｹﾞ", u"ｺ", u"ｺﾞ",     // カガ キギ クグ ケゲ コゴ
    u"ｻ", u"ｻﾞ", u"ｼ", u"ｼﾞ", u"ｽ", u"ｽﾞ", u"ｾ", u"ｾﾞ", u"ｿ", u"ｿﾞ",     // サザ シジ スズ セゼ ソゾ
    u"ﾀ", u"ﾀﾞ", u"ﾁ", u"ﾁﾞ", u"ｯ", u"ﾂ", u"ﾂﾞ", u"ﾃ", u"ﾃﾞ", u"ﾄ", u"ﾄﾞ",  // タダ チヂ ッツヅ テデ トド
    u"ﾅ", u"ﾆ", u"ﾇ", u"ﾈ", u"ﾉ",                                       // ナニヌネノ
    u"ﾊ", u"ﾊﾞ", u"ﾊﾟ", u"ﾋ", u"ﾋﾞ", u"ﾋﾟ", u"ﾌ", u"ﾌﾞ", u"ﾌﾟ",           // ハバパ ヒビピ フブプ
    u"ﾍ", u"ﾍﾞ", u"ﾍﾟ", u"ﾎ", u"ﾎﾞ", u"ﾎﾟ",                              // ヘベペ ホボポ
    u"ﾏ", u"ﾐ", u"ﾑ", u"ﾒ", u"ﾓ",                                       // マミムメモ
    u"ｬ", u"ﾔ", u"ｭ", u"ﾕ", u"ｮ", u"ﾖ",                                 // ャヤ ュユ ョヨ
    u"ﾗ", u"ﾘ", u"ﾙ", u"ﾚ", u"ﾛ",                                       // ラリルレロ
    u"", u"ﾜ", u"", u"", u"ｦ", u"ﾝ", u"ｳﾞ", u"", u"",                    // ヮワ ヰヱ ヲン ヴ ヵヶ
};
constexpr char16_t kFirstKatakana = 0x30A1;
constexpr char16_t kLastKatakana = 0x30F6;
static_assert(sizeof(kKatakana) / sizeof(kKatakana[0]) == kLastKatakana - kFirstKatakana + 1);

struct Pair {
  char16_t from;
  char16_t to;
};
const Pair kPunctuation[] = {
    {0x3000, u' '},    {0x30FC, 0xFF70}, {0x300C, 0xFF62}, {0x300D, 0xFF63}, {0x30FB, 0xFF65},
    {0x3002, 0xFF61},  {0x3001, 0xFF64}, {0x309B, 0xFF9E}, {0x309C, 0xFF9F}, {0xFFE5, u'\\'},
};

}  // namespace

QString narrowToHalfWidth(const QString& text) {
  const QString in = cp932::normalize(text);
  QString out;
  out.reserve(in.size());
  for (QChar qc : in) {
    const char16_t c = qc.unicode();
    if (c < 0x80) {  // digits and letters as they are
      out += qc;
      continue;
    }
    if (c >= 0xFF01 && c <= 0xFF5E) {
      out += QChar(char16_t(c - 0xFF01 + 0x21));
      continue;
    }
    if (c >= kFirstKatakana && c <= kLastKatakana) {
      const char16_t* half = kKatakana[c - kFirstKatakana];
      if (!*half) out += qc;
      for (; *half; ++half) out += QChar(*half);  // a voiced kana takes two
      continue;
    }
    bool done = false;
    for (const Pair& p : kPunctuation)
      if (p.from == c) {
        out += QChar(p.to);
        done = true;
        break;
      }
    if (!done) out += qc;
  }
  return out;
}

bool isZenginChar(QChar qc) {
  const char16_t c = qc.unicode();
  if (c >= u'0' && c <= u'9') return true;
  if (c >= u'A' && c <= u'Z') return true;
  switch (c) {
    case u' ': case u'(': case u')': case u'-': case u'.': case u'/': case u'\\':
      return true;
    default: break;
  }
  if (c == 0xFF62 || c == 0xFF63 || c == 0xFF66) return true;  // ｢ ｣ ｦ
  return c >= 0xFF71 && c <= 0xFF9F;                            // ｱ .. ﾝ ﾞ ﾟ
}

QChar firstNonZenginChar(const QString& text) {
  for (QChar c : text)
    if (!isZenginChar(c)) return c;
  return QChar();
}

QString zenginCharsetText() {
  return QStringLiteral("半角カナ（小さいｧｨｩｪｫｬｭｮｯと長音ｰを除く）、英大文字、数字、スペースと ( ) - . / ｢ ｣ \\");
}

QString zenginTextProblem(const QString& field, const QString& value, int width) {
  const QString v = narrowToHalfWidth(value);
  const QChar bad = firstNonZenginChar(v);
  if (!bad.isNull())
    return QStringLiteral("「%1」に全銀データで使えない文字「%2」があります（%3）。使えるのは%4です。")
        .arg(field, QString(bad), value, zenginCharsetText());
  if (v.size() > width)
    return QStringLiteral("「%1」は半角%2文字までですが、半角にすると%3文字あります（%4）。")
        .arg(field)
        .arg(width)
        .arg(v.size())
        .arg(value);
  return {};
}

}  // namespace kotori::files
