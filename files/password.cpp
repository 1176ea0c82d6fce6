/*
 * Makes and checks salted PBKDF2 texts for the login password, and reads and writes the file that
 * holds one. The helpers that check, store and upgrade a text all depend on parseVerifier, which
 * decides whether it has the verifier's shape; any other text is taken as a clear password.
 * PasswordLogin carries the stored text between submit and upgradeClearPassword, and both replace
 * it only after the write has succeeded, so the object never runs ahead of the file.
 */
#include "files/password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QRegularExpression>

namespace kotori::files {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

struct Verifier {
  QString scheme;
  int workFactor = 0;
  QByteArray salt;
  QByteArray hash;
};

// Checks shape and work factor only: the scheme name and the lengths of salt and hash are left to
// the callers. The pattern takes hex digits in pairs, so fromHex gets whole bytes.
std::optional<Verifier> parseVerifier(const QString& stored) {
  static const QRegularExpression shape(
      QStringLiteral("^([a-z0-9-]+)\\$([1-9][0-9]{0,7})\\$((?:[0-9a-f]{2})+)\\$((?:[0-9a-f]{2})+)$"));
  const auto m = shape.match(stored);
  if (!m.hasMatch()) return std::nullopt;
  bool ok = false;
  const int work = m.captured(2).toInt(&ok);
  // The pattern lets through up to eight digits, which fit an int, so the upper limit is enforced
  // here: 600000 passes, 20000000 has the shape but is refused.
  if (!ok || work < 1 || work > kMaxPasswordWorkFactor) return std::nullopt;
  Verifier v;
  v.scheme = m.captured(1);
  v.workFactor = work;
  v.salt = QByteArray::fromHex(m.captured(3).toLatin1());
  v.hash = QByteArray::fromHex(m.captured(4).toLatin1());
  return v;
}

// The same password, salt, work factor and length give the same bytes, which is what lets
// checkPassword repeat the derivation. A new verifier asks for 32 bytes, a check for as many as
// the stored hash has.
std::optional<QByteArray> pbkdf2(const QString& password, const QByteArray& salt, int workFactor, int length) {
  const QByteArray pass = password.toUtf8();
  QByteArray out(length, '\0');
  // OpenSSL returns 1 on success; on anything else the zero-filled buffer must not pass as a hash.
  if (PKCS5_PBKDF2_HMAC(pass.constData(), static_cast<int>(pass.size()),
                        reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                        workFactor, EVP_sha256(), length, reinterpret_cast<unsigned char*>(out.data())) != 1)
    return std::nullopt;
  return out;
}

// The sizes must be compared first, because CRYPTO_memcmp reads the same number of bytes from both
// sides.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

}  // namespace

std::optional<QString> makePasswordVerifier(const QString& password, int workFactor) {
  // The same bounds as in parseVerifier, so a verifier made here can be parsed again.
  if (workFactor < 1 || workFactor > kMaxPasswordWorkFactor) return std::nullopt;
  QByteArray salt(kSaltBytes, '\0');
  // A fresh salt makes two verifiers of one password differ, so they cannot be compared as texts;
  // only checkPassword can tell whether a password fits.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1) return std::nullopt;
  const auto hash = pbkdf2(password, salt, workFactor, kHashBytes);
  if (!hash) return std::nullopt;
  // toHex writes lowercase, which parseVerifier requires. With the usual work factor the text has
  // 13 + 1 + 6 + 1 + 32 + 1 + 64 = 118 characters.
  return QStringLiteral("%1$%2$%3$%4")
      .arg(QLatin1String(kPasswordScheme))
      .arg(workFactor)
      .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(hash->toHex()));
}

bool isPasswordVerifier(const QString& stored) { return parseVerifier(stored).has_value(); }

bool checkPassword(const QString& stored, const QString& typed) {
  const auto v = parseVerifier(stored);
  if (!v) return sameBytes(stored.toUtf8(), typed.toUtf8());
  if (v->scheme != QLatin1String(kPasswordScheme) || v->hash.isEmpty()) return false;
  // Work factor and length come from the stored text, not from the present constants, so verifiers
  // made with another work factor still match after kPasswordWorkFactor changes.
  const auto hash = pbkdf2(typed, v->salt, v->workFactor, static_cast<int>(v->hash.size()));
  return hash && sameBytes(*hash, v->hash);
}

// Running a verifier through here again changes nothing, so writePassword can be given either form
// without hashing twice.
std::optional<QString> storablePassword(const QString& stored) {
  if (isPasswordVerifier(stored)) return stored;
  return makePasswordVerifier(stored);
}

const Layout<PasswordRecord>& passwordLayout() {
  static const auto layout = Layout<PasswordRecord>().field("LoginPassword", &PasswordRecord::stored);
  return layout;
}

namespace {

// How a stored text stands: a verifier as this program writes it, an older
// clear password, or a text that begins like a verifier but is none.
enum class StoredForm { Verifier, ClearPassword, BrokenVerifier };

// Stricter than parseVerifier, as the salt must have 16 bytes and the hash 32.
// "pbkdf2-sha256$600000$abcd$ef" parses, but its salt has two bytes and its hash one, so it counts
// as BrokenVerifier.
StoredForm storedForm(const QString& stored) {
  const QString prefix = QLatin1String(kPasswordScheme) + QLatin1Char('$');
  const auto v = parseVerifier(stored);
  if (v && v->scheme == QLatin1String(kPasswordScheme) && v->salt.size() == kSaltBytes &&
      v->hash.size() == kHashBytes)
    return StoredForm::Verifier;
  return stored.startsWith(prefix) ? StoredForm::BrokenVerifier : StoredForm::ClearPassword;
}

// The checker never shows the stored text, only its form; a text that
// begins like a verifier but is none is damage.
ReadResult brokenVerifierIsDamage(ReadResult r, const PasswordRecord& rec) {
  // A read that already went wrong keeps its own reason; the form is judged only after a good
  // read.
  if (!r.ok() || storedForm(rec.stored) != StoredForm::BrokenVerifier) return r;
  return ReadResult::failed(
      QStringLiteral("begins like a %1 verifier but is not one").arg(QLatin1String(kPasswordScheme)), 1);
}

QJsonObject shownForm(const PasswordRecord& rec) {
  return QJsonObject{{QStringLiteral("LoginPassword"),
                      storedForm(rec.stored) == StoredForm::Verifier
                          ? QStringLiteral("verifier (%1)").arg(QLatin1String(kPasswordScheme))
                          : QStringLiteral("clear password of an older version")}};
}

}  // namespace

// constexpr would give the object internal linkage; the extern declaration in the header is what
// makes it visible to other files.
constexpr DataFile<PasswordRecord> kPasswordFile{
    .name = "passw", .description = "login password verifier (its content is never shown)",
    .place = FileKind::Place::Root, .fileName = "passw.dat", .layout = passwordLayout, .shown = shownForm,
    .checked = brokenVerifierIsDamage};

QString passwordFilePath(const DataFolder& folder) { return kPasswordFile.path(folder); }

ReadResult readPassword(const DataFolder& folder, QString& stored) {
  PasswordRecord r;
  ReadResult result = kPasswordFile.read(folder, r);
  // The caller's text stays untouched unless the read is ok.
  if (result.ok()) stored = r.stored;
  return result;
}

WriteResult writePassword(const DataFolder& folder, const QString& stored) {
  const auto text = storablePassword(stored);
  // Returns before the write, so passw.dat keeps its contents when no verifier can be made.
  if (!text) return {false, QStringLiteral("the password verifier could not be made")};
  return kPasswordFile.write(folder, PasswordRecord{*text});
}

PasswordLogin::PasswordLogin(DataFolder folder, QString stored, bool acceptNewPassword)
    : folder_(std::move(folder)), stored_(std::move(stored)), acceptNew_(acceptNewPassword) {}

// Only a missing file becomes NoPassword. Any other result that is not ok must stay Unreadable, or
// the first text typed could replace a password that exists.
PasswordLogin::Loaded PasswordLogin::load(const DataFolder& folder) {
  Loaded l;
  l.read = readPassword(folder, l.stored);
  if (l.read.ok()) l.state = State::Stored;
  else if (l.read.status == ReadResult::Status::Missing) l.state = State::NoPassword;
  else l.state = State::Unreadable;
  return l;
}

PasswordLogin::Outcome PasswordLogin::submit(const QString& typed) {
  if (!acceptNew_) return checkPassword(stored_, typed) ? Outcome::Accepted : Outcome::Wrong;
  // The first text typed becomes the password (passwSettei, then passwHozon).
  const auto verifier = makePasswordVerifier(typed);
  if (!verifier) {
    // Recorded in write_ although nothing was written, so lastWrite() explains this outcome too.
    write_ = {false, QStringLiteral("the password verifier could not be made")};
    return Outcome::AcceptedUnsaved;
  }
  write_ = writePassword(folder_, *verifier);
  // acceptNew_ stays true here, so the next submit again takes its text as the new password.
  if (!write_) return Outcome::AcceptedUnsaved;
  // From here on submit checks against this verifier and no longer takes a new password.
  stored_ = *verifier;
  acceptNew_ = false;
  return Outcome::Accepted;
}

WriteResult PasswordLogin::upgradeClearPassword() {
  // Also makes a second call after a successful upgrade do nothing; after a failed write stored_
  // is still the clear text, so a later call tries again.
  if (acceptNew_ || isPasswordVerifier(stored_)) return {};
  const auto verifier = makePasswordVerifier(stored_);
  if (!verifier) return {false, QStringLiteral("the password verifier could not be made")};
  WriteResult w = writePassword(folder_, *verifier);
  if (w) stored_ = *verifier;
  return w;
}

}  // namespace kotori::files
