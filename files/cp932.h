#pragma once
// CP932 (Windows-31J) text, the code page of every data file, CSV export and
// transfer file. Conversion goes through iconv, which (unlike Qt's codecs) can
// write the wave dash and the yen sign the way Windows does.
//
// iconv decides every mapping. Its answers are remembered per character (CP932
// has no shift states, so a character converts the same way wherever it
// stands), which keeps whole files from paying iconv's per-call cost.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace kotori::cp932 {

// Replaces the characters that Japanese input methods on Linux produce but
// CP932 holds under another code point: 〜 (U+301C) -> ～ (U+FF5E),
// − (U+2212) -> － (U+FF0D), ¥ (U+00A5) -> \ (0x5C).
QString normalize(const QString& text);

// Encodes text as CP932 after normalize(); a character CP932 cannot hold is
// written as "?".
QByteArray encode(const QString& text);

// The characters of text that CP932 cannot hold, which encode() writes as
// "?": each once, in the order they first stand (a character outside the
// Basic Multilingual Plane, such as 𠮷, as its two UTF-16 units). Empty when
// the text is stored as it is typed.
QString unheldCharacters(const QString& text);

// The bytes encode() gives for text, written to out, which must have room for
// 2 * text.size() bytes. Returns how many bytes were written.
qsizetype encodeInto(QStringView text, char* out);

// Decodes CP932 bytes. Returns nullopt when the bytes are not valid CP932.
std::optional<QString> decode(const QByteArray& bytes);

// As decode(), into out (its old content is replaced). Returns false when the
// bytes are not valid CP932; out is then unspecified.
bool decodeTo(QByteArrayView bytes, QString& out);

// As decodeTo(), without iconv's whole-text conversion: Other when a byte
// needs it (decodeTo() then gives the answer).
enum class Decoding { Ok, Bad, Other };
Decoding decodeKnown(QByteArrayView bytes, QString& out);

// Decodes CP932 bytes, replacing each invalid byte with U+FFFD.
QString decodeLossy(const QByteArray& bytes);

}  // namespace kotori::cp932
