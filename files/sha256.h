#pragma once
// SHA-256, the one digest of the program's files: a replace's record and the
// identity of each file it moves, and the exchange's marks. OpenSSL's, which
// uses the processor's SHA instructions where it has them.
#include <QByteArray>
#include <QByteArrayView>

namespace kotori::files {

// The raw 32 bytes of the digest of data.
QByteArray sha256(QByteArrayView data);

// The raw digest of an open file's contents from where it stands to its
// end, read once; empty when it cannot be read.
QByteArray sha256OfFile(int fd);

}  // namespace kotori::files
