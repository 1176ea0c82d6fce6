/*
 * Builds one document twice, as a tree of Qt JSON objects and through JsonWriter calls, and
 * compares the two outputs byte for byte. The same texts and numbers feed both sides. QJsonObject
 * sorts its keys by itself, while the writer side has to make its calls in that order:
 * jsonKeyOrder gives it for the long key list, and the outer keys are written out by hand.
 */
#include <gtest/gtest.h>

#include "tools/data/jsonwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>
#include <vector>

using kotori::tools::JsonWriter;

namespace {

// Texts that need escapes or more than one UTF-8 byte.
QStringList awkwardTexts() {
  QStringList texts{QString(), QStringLiteral("plain"), QStringLiteral("\"quoted\" \\ back/slash"),
                    QStringLiteral("給料 ¥1,000 ｶﾅ"), QString(QChar(0x7F)) + QChar(0xE9) + QChar(0xFFFF) + QChar(0xFEFF)};
  QString controls;
  for (char16_t u = 0; u < 0x20; ++u) controls += QChar(u);
  texts << controls;
  texts << QString::fromUtf8("絵文字 \xF0\x9F\x98\x80 end");
  // A surrogate without its partner has no valid UTF-8 form, so both sides must put the same thing
  // in its place.
  texts << QString(QChar(0xD83D)) + QStringLiteral(" lone high");
  texts << QStringLiteral("lone low ") + QChar(0xDE00);
  texts << QString(QChar(0xDE00)) + QChar(0xD83D);  // the wrong way round
  return texts;
}

}  // namespace

// Every command's output keeps the bytes QJsonDocument gave it: the layout,
// the escapes, the numbers and the order of an object's keys.
TEST(JsonWriter, WritesWhatQJsonDocumentWrites) {
  const QStringList texts = awkwardTexts();
  QStringList keys = texts;
  // By UTF-16 code unit U+E000 and U+FF5E sort after U+1F600, which begins with 0xD83D; by code
  // point they sort before it.
  keys << QStringLiteral("b") << QStringLiteral("a") << QStringLiteral("aa") << QStringLiteral("ab")
       << QStringLiteral("10") << QStringLiteral("100") << QStringLiteral("9") << QString(QChar(0xE000))
       << QString(QChar(0xFF5E)) << QString::fromUtf8("\xF0\x9F\x98\x80");
  keys.removeDuplicates();
  keys << QStringLiteral("a");  // a key given twice: the later value stays
  // -9007199254740993 is -(2^53 + 1), which a double cannot hold, so a detour through floating
  // point would change it.
  const std::int64_t numbers[] = {0, -1, 246426, std::numeric_limits<std::int32_t>::max(),
                                  -9007199254740993LL, std::numeric_limits<std::int64_t>::max(),
                                  std::numeric_limits<std::int64_t>::min()};

  QJsonObject cells;
  // The value goes by index: the first "a", at 11, takes texts[1]; the second, at 20, replaces
  // that with texts[0].
  for (int i = 0; i < keys.size(); ++i) cells.insert(keys[i], texts[i % texts.size()]);
  QJsonArray values;
  for (const QString& t : texts) values.append(t);
  for (std::int64_t n : numbers) values.append(static_cast<qint64>(n));
  values.append(QJsonValue());
  values.append(QJsonObject());
  values.append(QJsonArray());
  QJsonObject doc;
  doc.insert(QStringLiteral("cells"), cells);
  doc.insert(QStringLiteral("values"), values);
  doc.insert(QStringLiteral("empty"), QJsonObject());
  doc.insert(QStringLiteral("nested"), QJsonArray{QJsonArray{QJsonObject{{QStringLiteral("k"), QJsonValue()}}}});

  JsonWriter w;
  w.beginObject();
  w.key(u"cells");
  w.beginObject();
  for (int i : kotori::tools::jsonKeyOrder(std::vector<QString>(keys.begin(), keys.end()))) {
    w.key(keys[i]);
    w.string(texts[i % texts.size()]);
  }
  w.endObject();
  w.key(u"empty");
  w.beginObject();
  w.endObject();
  w.key(u"nested");
  w.beginArray();
  w.beginArray();
  w.beginObject();
  w.key(u"k");
  w.null();
  w.endObject();
  w.endArray();
  w.endArray();
  w.key(u"values");
  w.beginArray();
  for (const QString& t : texts) w.string(t);
  for (std::int64_t n : numbers) w.number(n);
  w.null();
  w.beginObject();
  w.endObject();
  w.beginArray();
  w.endArray();
  w.endArray();
  w.endObject();

  const QByteArray expected = QJsonDocument(doc).toJson(QJsonDocument::Indented);
  EXPECT_EQ(w.bytes().toStdString(), expected.toStdString());
}
