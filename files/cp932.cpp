#include "files/cp932.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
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

char16_t normalized(char16_t u) {
  switch (u) {
    case 0x301C: return 0xFF5E;
    case 0x2212: return 0xFF0D;
    case 0x00A5: return 0x005C;
    default: return u;
  }
}

bool isSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }

// The whole-text conversions through iconv, for what the remembered answers
// do not cover (text with surrogates, a character iconv answers unusually).
QByteArray encodeByIconv(const QString& text) {
  const QByteArray utf8 = normalize(text).toUtf8();
  if (utf8.isEmpty()) return {};
  return encoder().run(utf8, [&](qsizetype pos, bool) {
    return std::pair<qsizetype, QByteArray>(
        utf8Length(static_cast<unsigned char>(utf8[pos])), QByteArray("?"));
  });
}

std::optional<QString> decodeByIconv(const QByteArray& bytes) {
  bool bad = false;
  QByteArray utf8 = decoder().run(bytes, [&](qsizetype, bool) {
    bad = true;
    return std::pair<qsizetype, QByteArray>(0, QByteArray());
  });
  if (bad) return std::nullopt;
  return QString::fromUtf8(utf8);
}

QString decodeLossyByIconv(const QByteArray& bytes) {
  QByteArray utf8 = decoder().run(bytes, [&](qsizetype, bool) {
    return std::pair<qsizetype, QByteArray>(1, QByteArray("\xEF\xBF\xBD"));
  });
  return QString::fromUtf8(utf8);
}

// iconv's answers, asked once per byte, byte pair or UTF-16 unit. An entry is
// 0 until asked; its top bits say what iconv answered.
enum : std::uint32_t {
  kChar = 1u << 16,   // decoding: the character in the low 16 bits
  kLead = 2u << 16,   // decoding a single byte: it needs a second byte
  kBad = 3u << 16,    // decoding: not CP932
  kOther = 4u << 16,  // iconv answered otherwise: convert the whole text through iconv
  kOne = 5u << 16,    // encoding: the one byte in the low 8 bits ("?" when CP932 lacks it)
  kTwo = 6u << 16,    // encoding: the two bytes in the low 16 bits, first byte high
  kKindMask = 0xFFFFu << 16,
};

struct Block {
  std::array<std::atomic<std::uint32_t>, 256> entries{};
};

class Answers {
 public:
  // Decoding.
  std::uint32_t single(unsigned char b) {
    const std::uint32_t v = single_[b].load(std::memory_order_relaxed);
    return v ? v : askSingle(b);
  }
  std::uint32_t pair(unsigned char lead, unsigned char trail) {
    if (Block* blk = pairs_[lead].load(std::memory_order_acquire)) {
      const std::uint32_t v = blk->entries[trail].load(std::memory_order_relaxed);
      if (v) return v;
    }
    return askPair(lead, trail);
  }
  // Encoding, of a unit that is not a surrogate.
  std::uint32_t unit(char16_t u) {
    if (Block* blk = units_[u >> 8].load(std::memory_order_acquire)) {
      const std::uint32_t v = blk->entries[u & 0xFF].load(std::memory_order_relaxed);
      if (v) return v;
    }
    return askUnit(u);
  }

  // Whether iconv keeps the ASCII bytes as they are in each direction.
  bool asciiDecodesAsIs() const { return asciiDecodes_; }
  bool asciiEncodesAsIs() const { return asciiEncodes_; }

  static Answers& instance() {
    static Answers a;
    return a;
  }

 private:
  Answers() {
    QByteArray ascii(128, '\0');
    for (int i = 0; i < 128; ++i) ascii[i] = static_cast<char>(i);
    const auto decoded = decodeByIconv(ascii);
    asciiDecodes_ = decoded && *decoded == QString::fromLatin1(ascii);
    asciiEncodes_ = encoder().run(ascii, [](qsizetype, bool) {
                      return std::pair<qsizetype, QByteArray>(0, QByteArray());
                    }) == ascii;
  }

  // What iconv makes of bytes: kChar with the character, or kBad (invalid),
  // kLead (cut short) or kOther.
  static std::uint32_t decodedBy(const QByteArray& bytes) {
    int error = 0;  // 1 invalid, 2 cut short
    const QByteArray utf8 = decoder().run(bytes, [&](qsizetype, bool cutShort) {
      error = cutShort ? 2 : 1;
      return std::pair<qsizetype, QByteArray>(0, QByteArray());
    });
    if (error == 1) return kBad;
    if (error == 2) return kLead;
    const QString s = QString::fromUtf8(utf8);
    if (s.size() == 1 && !isSurrogate(s[0].unicode())) return kChar | s[0].unicode();
    return kOther;
  }

  std::uint32_t askSingle(unsigned char b) {
    std::lock_guard lock(fill_);
    std::uint32_t v = single_[b].load(std::memory_order_relaxed);
    if (!v) {
      v = decodedBy(QByteArray(1, static_cast<char>(b)));
      single_[b].store(v, std::memory_order_relaxed);
    }
    return v;
  }

  std::uint32_t askPair(unsigned char lead, unsigned char trail) {
    std::lock_guard lock(fill_);
    Block* blk = blockOf(pairs_[lead]);
    std::uint32_t v = blk->entries[trail].load(std::memory_order_relaxed);
    if (!v) {
      const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      v = decodedBy(QByteArray(two, 2));
      if (v == kLead) v = kOther;  // no CP932 character is longer than two bytes
      blk->entries[trail].store(v, std::memory_order_relaxed);
    }
    return v;
  }

  std::uint32_t askUnit(char16_t u) {
    std::lock_guard lock(fill_);
    Block* blk = blockOf(units_[u >> 8]);
    std::uint32_t v = blk->entries[u & 0xFF].load(std::memory_order_relaxed);
    if (!v) {
      const QByteArray b = encodeByIconv(QString(QChar(u)));
      if (b.size() == 1) v = kOne | static_cast<unsigned char>(b[0]);
      else if (b.size() == 2) v = kTwo | (static_cast<unsigned char>(b[0]) << 8) | static_cast<unsigned char>(b[1]);
      else v = kOther;
      blk->entries[u & 0xFF].store(v, std::memory_order_relaxed);
    }
    return v;
  }

  Block* blockOf(std::atomic<Block*>& slot) {
    Block* blk = slot.load(std::memory_order_relaxed);
    if (!blk) {
      blocks_.push_back(std::make_unique<Block>());
      blk = blocks_.back().get();
      slot.store(blk, std::memory_order_release);
    }
    return blk;
  }

  std::array<std::atomic<std::uint32_t>, 256> single_{};
  std::array<std::atomic<Block*>, 256> pairs_{};
  std::array<std::atomic<Block*>, 256> units_{};
  std::vector<std::unique_ptr<Block>> blocks_;
  std::mutex fill_;
  bool asciiDecodes_ = false;
  bool asciiEncodes_ = false;
};

enum class Decoded { Ok, Bad, Other };

// Decodes into out, which has room for n units; a byte that is not CP932
// stops the decoding (Bad) or, when lossy, becomes U+FFFD.
Decoded decodeBytes(const unsigned char* p, qsizetype n, char16_t* out, qsizetype& written, bool lossy) {
  Answers& a = Answers::instance();
  const bool ascii = a.asciiDecodesAsIs();
  const unsigned char* end = p + n;
  char16_t* d = out;
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80 && ascii) {
      *d++ = c;
      ++p;
      continue;
    }
    std::uint32_t v = a.single(c);
    qsizetype used = 1;
    if ((v & kKindMask) == kLead) {
      if (p + 1 < end) {
        v = a.pair(c, p[1]);
        used = 2;
      } else {
        v = kBad;  // cut short at the end
      }
    }
    switch (v & kKindMask) {
      case kChar:
        *d++ = static_cast<char16_t>(v & 0xFFFF);
        p += used;
        break;
      case kBad:
        if (!lossy) return Decoded::Bad;
        *d++ = 0xFFFD;
        ++p;  // as iconv's caller does: skip the first byte and go on
        break;
      default:
        return Decoded::Other;
    }
  }
  written = d - out;
  return Decoded::Ok;
}

}  // namespace

QString normalize(const QString& text) {
  QString out = text;
  for (QChar& c : out) c = QChar(normalized(c.unicode()));
  return out;
}

qsizetype encodeInto(QStringView text, char* out) {
  Answers& a = Answers::instance();
  bool asciiAsIs = a.asciiEncodesAsIs();
  if (!asciiAsIs) {
    // encode() keeps a text of ASCII only as it is, whatever iconv says.
    asciiAsIs = true;
    for (QChar c : text)
      if (c.unicode() >= 0x80) asciiAsIs = false;
  }
  char* o = out;
  for (QChar qc : text) {
    char16_t u = qc.unicode();
    if (u >= 0x80) u = normalized(u);
    if (u < 0x80 && asciiAsIs) {
      *o++ = static_cast<char>(u);
      continue;
    }
    if (isSurrogate(u)) goto whole;
    {
      const std::uint32_t v = a.unit(u);
      switch (v & kKindMask) {
        case kOne: *o++ = static_cast<char>(v & 0xFF); break;
        case kTwo:
          *o++ = static_cast<char>((v >> 8) & 0xFF);
          *o++ = static_cast<char>(v & 0xFF);
          break;
        default: goto whole;
      }
    }
  }
  return o - out;
whole:
  const QByteArray b = encodeByIconv(text.toString());
  std::memcpy(out, b.constData(), static_cast<std::size_t>(b.size()));
  return b.size();
}

QByteArray encode(const QString& text) {
  bool plain = true;
  for (QChar c : text)
    if (c.unicode() >= 0x80) {
      plain = false;
      break;
    }
  if (plain) return text.toLatin1();
  QByteArray out(text.size() * 2, Qt::Uninitialized);
  out.resize(encodeInto(text, out.data()));
  return out;
}

QString unheldCharacters(const QString& text) {
  QString unheld;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const QString c = text.mid(i, n);
    i += n;
    if (c == QLatin1String("?") || unheld.contains(c)) continue;
    if (encode(c) == "?") unheld += c;
  }
  return unheld;
}

bool decodeTo(QByteArrayView bytes, QString& out) {
  out.resize(bytes.size());
  qsizetype n = 0;
  switch (decodeBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      reinterpret_cast<char16_t*>(out.data()), n, false)) {
    case Decoded::Ok: out.resize(n); return true;
    case Decoded::Bad: return false;
    case Decoded::Other: break;
  }
  auto whole = decodeByIconv(bytes.toByteArray());
  if (!whole) return false;
  out = *whole;
  return true;
}

Decoding decodeKnown(QByteArrayView bytes, QString& out) {
  out.resize(bytes.size());
  qsizetype n = 0;
  switch (decodeBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      reinterpret_cast<char16_t*>(out.data()), n, false)) {
    case Decoded::Ok: out.resize(n); return Decoding::Ok;
    case Decoded::Bad: return Decoding::Bad;
    case Decoded::Other: break;
  }
  return Decoding::Other;
}

std::optional<QString> decode(const QByteArray& bytes) {
  QString out;
  if (!decodeTo(bytes, out)) return std::nullopt;
  return out;
}

QString decodeLossy(const QByteArray& bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  qsizetype n = 0;
  if (decodeBytes(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                  reinterpret_cast<char16_t*>(out.data()), n, true) == Decoded::Ok) {
    out.resize(n);
    return out;
  }
  return decodeLossyByIconv(bytes);
}

}  // namespace kotori::cp932
