#pragma once
// CP932 (Windows-31J) text, the code page of every data file, CSV export and
// transfer file. Conversion goes through iconv, which (unlike Qt's codecs) can
// write the wave dash and the yen sign the way Windows does.
#include <QByteArray>
#include <QString>
#include <optional>

namespace kotori::cp932 {

// Replaces the characters that Japanese input methods on Linux produce but
// CP932 holds under another code point: 〜 (U+301C) -> ～ (U+FF5E),
// − (U+2212) -> － (U+FF0D), ¥ (U+00A5) -> \ (0x5C).
QString normalize(const QString& text);

// Encodes text as CP932 after normalize(); a character CP932 cannot hold is
// written as "?".
QByteArray encode(const QString& text);

// Decodes CP932 bytes. Returns nullopt when the bytes are not valid CP932.
std::optional<QString> decode(const QByteArray& bytes);

// Decodes CP932 bytes, replacing each invalid byte with U+FFFD.
QString decodeLossy(const QByteArray& bytes);

}  // namespace kotori::cp932
