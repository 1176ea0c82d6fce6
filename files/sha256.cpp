/*
 * Computes SHA-256 digests of memory or of an open descriptor with OpenSSL: a context is started,
 * fed and finished, and a failed OpenSSL call or read gives an empty array.
 */
#include "files/sha256.h"

#include <openssl/evp.h>

#include <cerrno>
#include <memory>

#include <unistd.h>

namespace kotori::files {

namespace {

struct ContextFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

Context started() {
  Context c(EVP_MD_CTX_new());
  // A failed start becomes a null context, so callers have one thing to test.
  if (c && EVP_DigestInit_ex(c.get(), EVP_sha256(), nullptr) != 1) c.reset();
  return c;
}

QByteArray finished(EVP_MD_CTX* c) {
  QByteArray out(EVP_MAX_MD_SIZE, Qt::Uninitialized);
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(c, reinterpret_cast<unsigned char*>(out.data()), &length) != 1) return {};
  // The buffer has room for the largest digest, 64 bytes; SHA-256 sets length to 32.
  out.truncate(int(length));
  return out;
}

}  // namespace

QByteArray sha256(QByteArrayView data) {
  const Context c = started();
  if (!c || EVP_DigestUpdate(c.get(), data.data(), std::size_t(data.size())) != 1) return {};
  return finished(c.get());
}

QByteArray sha256OfFile(int fd) {
  const Context c = started();
  if (!c) return {};
  // One buffer for every file a thread reads, never cleared: a fresh
  // zeroed one for each file cost more than the digest.
  constexpr std::size_t kPiece = std::size_t(256) << 10;
  static thread_local const std::unique_ptr<char[]> buffer(new char[kPiece]);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.get(), kPiece);
    if (n < 0) {
      // A signal interrupted the read before it took any bytes, so repeating it skips nothing.
      if (errno == EINTR) continue;
      return {};
    }
    // An empty file still gets a 32-byte digest, unlike a failure.
    if (n == 0) break;
    if (EVP_DigestUpdate(c.get(), buffer.get(), std::size_t(n)) != 1) return {};
  }
  return finished(c.get());
}

}  // namespace kotori::files
