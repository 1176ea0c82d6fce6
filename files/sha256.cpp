#include "files/sha256.h"

#include <openssl/evp.h>

#include <cerrno>
#include <memory>
#include <vector>

#include <unistd.h>

namespace kotori::files {

namespace {

struct ContextFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

Context started() {
  Context c(EVP_MD_CTX_new());
  if (c && EVP_DigestInit_ex(c.get(), EVP_sha256(), nullptr) != 1) c.reset();
  return c;
}

QByteArray finished(EVP_MD_CTX* c) {
  QByteArray out(EVP_MAX_MD_SIZE, Qt::Uninitialized);
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(c, reinterpret_cast<unsigned char*>(out.data()), &length) != 1) return {};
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
  std::vector<char> buffer(std::size_t(1) << 20);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return {};
    }
    if (n == 0) break;
    if (EVP_DigestUpdate(c.get(), buffer.data(), std::size_t(n)) != 1) return {};
  }
  return finished(c.get());
}

}  // namespace kotori::files
