/*
 * Turns statuses and single values into what a dump or a message can show. The layout nodes call
 * toJson for each value they dump, and the member's type picks the overload.
 */
#include "files/layout.h"

namespace kotori::files {

QString statusName(ReadResult::Status s) {
  switch (s) {
    case ReadResult::Status::Ok: return QStringLiteral("ok");
    case ReadResult::Status::Partial: return QStringLiteral("partial");
    case ReadResult::Status::Missing: return QStringLiteral("missing");
    case ReadResult::Status::Failed: return QStringLiteral("failed");
  }
  // Reached only by a value outside the enumeration, which gives a null string.
  return {};
}

namespace detail {

QJsonValue toJson(const QString& v) { return v; }
QJsonValue toJson(std::int16_t v) { return static_cast<int>(v); }
QJsonValue toJson(std::int32_t v) { return static_cast<qint64>(v); }
// A Single dumps as the decimal the file holds, not as its binary expansion.
QJsonValue toJson(float v) { return parseNumber(formatSingle(v)).value_or(0.0); }
QJsonValue toJson(double v) { return v; }
QJsonValue toJson(bool v) { return v; }
// The kind picks the one member to dump; Empty becomes null, so it stays distinct from 0, false
// and empty text.
QJsonValue toJson(const Variant& v) {
  switch (v.kind) {
    case Variant::Kind::Empty: return QJsonValue(QJsonValue::Null);
    case Variant::Kind::Number: return v.number;
    case Variant::Kind::Text: return v.text;
    case Variant::Kind::Flag: return v.flag;
  }
  return {};
}

}  // namespace detail
}  // namespace kotori::files
