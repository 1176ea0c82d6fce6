#pragma once
// passw.dat: the general login password of a data root, kept as a salted
// one-way verifier, and the check behind every login window.
//
// A verifier is one text of four parts joined by "$":
//   pbkdf2-sha256$600000$<salt: 32 hex digits>$<hash: 64 hex digits>
// (PBKDF2-HMAC-SHA-256 over the UTF-8 bytes of the password, a 16-byte
// random salt, lowercase hex). A stored text without that shape is a password
// that an older version kept in the clear; it is still accepted and becomes
// a verifier at the next write.
#include "files/datafolder.h"
#include "files/filekind.h"

#include <optional>

namespace kotori::files {

inline constexpr const char* kPasswordScheme = "pbkdf2-sha256";
inline constexpr int kPasswordWorkFactor = 600000;
// Work factors a stored verifier may name; anything outside is not a verifier
// we make, and a huge one would stall the login.
inline constexpr int kMaxPasswordWorkFactor = 10000000;

// A new verifier of password with a fresh random salt; nothing when the
// random generator or the hash fails.
std::optional<QString> makePasswordVerifier(const QString& password, int workFactor = kPasswordWorkFactor);

// stored has the verifier's shape (any scheme name; the work factor a decimal
// within 1..kMaxPasswordWorkFactor; salt and hash lowercase hex).
bool isPasswordVerifier(const QString& stored);

// The one verification (passwKakunin). With a verifier: hash typed with its
// scheme, work factor and salt and compare in constant time; an unknown
// scheme accepts nothing. With an older clear password: typed equals it
// exactly. An empty typed text is compared like any other.
bool checkPassword(const QString& stored, const QString& typed);

// What passw.dat holds on disk: stored unchanged when it is a verifier, else
// a verifier of the clear text (nothing when making it fails).
std::optional<QString> storablePassword(const QString& stored);

// One strict String.
struct PasswordRecord {
  QString stored;  // LoginPassword: a verifier, or an older clear password
  bool operator==(const PasswordRecord&) const = default;
};
const Layout<PasswordRecord>& passwordLayout();
extern const DataFile<PasswordRecord> kPasswordFile;

// passwYomikomi. Missing: no password yet. Failed (the file exists but is
// empty, damaged or not readable): the login must refuse.
ReadResult readPassword(const DataFolder& folder, QString& stored);
// passwHozon: writes stored, turning a clear password into a verifier first.
WriteResult writePassword(const DataFolder& folder, const QString& stored);

// The path of passw.dat in folder, for messages.
QString passwordFilePath(const DataFolder& folder);

// One showing of a login window: the stored password and whether the next
// text typed becomes the new password. Whether a new password is accepted is
// the caller's argument (no password stored for this data root), never a
// flag left over from an earlier login.
class PasswordLogin {
 public:
  PasswordLogin(DataFolder folder, QString stored, bool acceptNewPassword);

  // What the passw.dat of folder allows: a stored password to check, none
  // yet (the first text typed becomes it), or an unreadable file (refuse).
  enum class State { Stored, NoPassword, Unreadable };
  struct Loaded {
    State state = State::NoPassword;
    QString stored;
    ReadResult read;
  };
  static Loaded load(const DataFolder& folder);

  enum class Outcome {
    Accepted,          // the text matches, or was taken and written as the new password
    AcceptedUnsaved,   // taken as the new password, but passw.dat could not be written
    Wrong              // the text does not match; the window stays open
  };
  // The OK button: checks, or takes and writes the new password.
  Outcome submit(const QString& typed);

  bool acceptsNewPassword() const { return acceptNew_; }
  const QString& stored() const { return stored_; }
  const DataFolder& folder() const { return folder_; }
  // Why the last write failed (developer text).
  const WriteResult& lastWrite() const { return write_; }

  // After an accepted login on an older clear password: rewrites passw.dat as
  // a verifier of the same password. Nothing to do (ok) otherwise.
  WriteResult upgradeClearPassword();

 private:
  DataFolder folder_;
  QString stored_;
  bool acceptNew_ = false;
  WriteResult write_;
};

}  // namespace kotori::files
