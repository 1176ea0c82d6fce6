#pragma once
// JSON text written straight into UTF-8 bytes, in the form the commands have
// always printed (QJsonDocument's indented form: four blanks a level, one
// item a line, "key": value, a line end after the outermost value). A list
// of a thousand rows is printed without first building it as a tree.
//
// The writer does not order an object's keys: a caller writes them in the
// order jsonKeyOrder gives, as a QJsonObject keeps them.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kotori::tools {

// The order of the keys of a QJsonObject: by UTF-16 code units.
inline bool jsonKeyLess(const QString& a, const QString& b) { return a < b; }

// The indexes of keys in the order a QJsonObject holds them, each key once:
// of equal keys the later index, as QJsonObject::insert keeps the later value.
inline std::vector<int> jsonKeyOrder(const std::vector<QString>& keys) {
  std::vector<int> order(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) order[i] = static_cast<int>(i);
  const auto key = [&](int i) -> const QString& { return keys[static_cast<std::size_t>(i)]; };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return jsonKeyLess(key(a), key(b)); });
  std::vector<int> kept;
  kept.reserve(order.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    if (i + 1 == order.size() || key(order[i + 1]) != key(order[i])) kept.push_back(order[i]);
  return kept;
}

class JsonWriter {
 public:
  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }
  // The key of the object's next value.
  void key(QStringView name) {
    item();
    quoted(name);
    out_ += ": ";
    keyed_ = true;
  }
  void string(QStringView text) {
    item();
    quoted(text);
  }
  void number(std::int64_t value) {
    item();
    out_ += QByteArray::number(static_cast<qint64>(value));
  }
  void null() {
    item();
    out_ += "null";
  }

  // The text so far; whole once the outermost value has ended.
  const QByteArray& bytes() const { return out_; }
  void reserve(qsizetype bytes) { out_.reserve(bytes); }

 private:
  // Before a value: the separator and the indent, unless a key went first.
  void item() {
    if (keyed_) {
      keyed_ = false;
      return;
    }
    if (levels_.empty()) return;
    if (levels_.back()++ > 0) out_ += ",\n";
    indent(levels_.size());
  }
  void open(char c) {
    item();
    out_ += c;
    out_ += '\n';
    levels_.push_back(0);
  }
  void close(char c) {
    const bool any = levels_.back() > 0;
    levels_.pop_back();
    if (any) out_ += '\n';
    indent(levels_.size());
    out_ += c;
    if (levels_.empty()) out_ += '\n';
  }
  void indent(std::size_t level) { out_.append(static_cast<qsizetype>(4 * level), ' '); }

  // A string with the escapes JSON needs: the quote, the backslash and the
  // control characters; a unit that is no character (a lone surrogate) as
  // \uXXXX.
  void quoted(QStringView text) {
    static const char hex[] = "0123456789abcdef";
    out_ += '"';
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
      const char16_t u = text[i].unicode();
      if (u < 0x80) {
        if (u >= 0x20 && u != '"' && u != '\\') {
          out_ += static_cast<char>(u);
          continue;
        }
        out_ += '\\';
        switch (u) {
          case '"': out_ += '"'; break;
          case '\\': out_ += '\\'; break;
          case '\b': out_ += 'b'; break;
          case '\f': out_ += 'f'; break;
          case '\n': out_ += 'n'; break;
          case '\r': out_ += 'r'; break;
          case '\t': out_ += 't'; break;
          default:
            out_ += "u00";
            out_ += hex[u >> 4];
            out_ += hex[u & 0xF];
        }
      } else if (u < 0x800) {
        out_ += static_cast<char>(0xC0 | (u >> 6));
        out_ += static_cast<char>(0x80 | (u & 0x3F));
      } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && text[i + 1].unicode() >= 0xDC00 &&
                 text[i + 1].unicode() <= 0xDFFF) {
        const char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1].unicode() - 0xDC00);
        ++i;
        out_ += static_cast<char>(0xF0 | (c >> 18));
        out_ += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out_ += static_cast<char>(0x80 | (c & 0x3F));
      } else if (u >= 0xD800 && u <= 0xDFFF) {
        out_ += "\\u";
        out_ += hex[u >> 12];
        out_ += hex[(u >> 8) & 0xF];
        out_ += hex[(u >> 4) & 0xF];
        out_ += hex[u & 0xF];
      } else {
        out_ += static_cast<char>(0xE0 | (u >> 12));
        out_ += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out_ += static_cast<char>(0x80 | (u & 0x3F));
      }
    }
    out_ += '"';
  }

  QByteArray out_;
  std::vector<int> levels_;  // per open level, the values written in it
  bool keyed_ = false;
};

}  // namespace kotori::tools
