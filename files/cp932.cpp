#include "files/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace kotori::cp932 {
namespace {

// iconv descriptors are not thread-safe; the program has one thread, but tests
// and tools may not, so each direction is guarded.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts in, calling onBad(inputPos) for an invalid or unconvertible
  // sequence; onBad returns how many input bytes to skip and what to emit.
  template <class OnBad>
  QByteArray run(const QByteArray& in, OnBad onBad) {
    std::lock_guard lock(mutex_);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    QByteArray out;
    out.reserve(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    char buffer[4096];
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<qsizetype>(dst - buffer));
      if (r == static_cast<size_t>(-1)) {
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (truncated sequence at the end)
        const qsizetype pos = static_cast<qsizetype>(src - in.constData());
        auto [skip, replacement] = onBad(pos, errno == EINVAL);
        if (skip <= 0) return {};
        out.append(replacement);
        skip = std::min<qsizetype>(skip, static_cast<qsizetype>(srcLeft));
        src += skip;
        srcLeft -= static_cast<size_t>(skip);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, static_cast<qsizetype>(dst - buffer));
    return out;
  }

 private:
  iconv_t cd_;
  std::mutex mutex_;
};

Converter& encoder() {
  static Converter c("CP932", "UTF-8");
  return c;
}
Converter& decoder() {
  static Converter c("UTF-8", "CP932");
  return c;
}

qsizetype utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace

QString normalize(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    switch (c.unicode()) {
      case 0x301C: c = QChar(0xFF5E); break;
      case 0x2212: c = QChar(0xFF0D); break;
      case 0x00A5: c = QChar(0x005C); break;
      default: break;
    }
  }
  return out;
}

QByteArray encode(const QString& text) {
  bool plain = true;
  for (QChar c : text)
    if (c.unicode() >= 0x80) {
      plain = false;
      break;
    }
  if (plain) return text.toLatin1();
  const QByteArray utf8 = normalize(text).toUtf8();
  if (utf8.isEmpty()) return {};
  return encoder().run(utf8, [&](qsizetype pos, bool) {
    return std::pair<qsizetype, QByteArray>(
        utf8Length(static_cast<unsigned char>(utf8[pos])), QByteArray("?"));
  });
}

std::optional<QString> decode(const QByteArray& bytes) {
  bool bad = false;
  QByteArray utf8 = decoder().run(bytes, [&](qsizetype, bool) {
    bad = true;
    return std::pair<qsizetype, QByteArray>(0, QByteArray());
  });
  if (bad) return std::nullopt;
  return QString::fromUtf8(utf8);
}

QString decodeLossy(const QByteArray& bytes) {
  QByteArray utf8 = decoder().run(bytes, [&](qsizetype, bool) {
    return std::pair<qsizetype, QByteArray>(1, QByteArray("\xEF\xBF\xBD"));
  });
  return QString::fromUtf8(utf8);
}

}  // namespace kotori::cp932
