// The password verifier, passw.dat and the check behind the login window.
#include "files/password.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kotori::files;

namespace {

// RFC 7914, section 11: PBKDF2-HMAC-SHA256 of "passwd" with the salt "salt",
// one iteration (its first 32 bytes).
const QString kKnownVerifier = QStringLiteral(
    "pbkdf2-sha256$1$73616c74$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");

// A data folder inside a temporary directory that is removed with the object. tmp must stay
// declared before folder, because members are built in that order and folder takes its path from
// tmp.
struct Folder {
  QTemporaryDir tmp;
  DataFolder folder{tmp.path()};
  Folder() { folder.ensureTree(); }
  QString passw() const { return folder.dataRoot() + QStringLiteral("/passw.dat"); }
  // Replaces the whole file, since WriteOnly truncates. The file closes when f goes out of scope,
  // so the bytes are on disk before a test loads them. A failed ASSERT_TRUE leaves only this
  // function, not the test that called it.
  void put(const QByteArray& bytes) const {
    QFile f(passw());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A missing file and an empty one both give an empty array, so compare only against contents
  // that are not empty.
  QByteArray bytes() const {
    QFile f(passw());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }
};

}  // namespace

TEST(PasswordVerifier, HasTheStoredShapeAndAFreshSaltEachTime) {
  const auto a = makePasswordVerifier(QStringLiteral("ことり2024"));
  const auto b = makePasswordVerifier(QStringLiteral("ことり2024"));
  // Both are dereferenced below, so a failure has to end the test here.
  ASSERT_TRUE(a && b);
  // 32 hex digits are a salt of 16 bytes and 64 are a hash of 32 bytes. 600000 is the iteration
  // count used when the caller names none.
  static const QRegularExpression shape(QStringLiteral("^pbkdf2-sha256\\$600000\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"));
  EXPECT_TRUE(shape.match(*a).hasMatch()) << a->toStdString();
  EXPECT_NE(*a, *b);  // the salts differ
  EXPECT_TRUE(isPasswordVerifier(*a));
  EXPECT_TRUE(checkPassword(*a, QStringLiteral("ことり2024")));
  EXPECT_TRUE(checkPassword(*b, QStringLiteral("ことり2024")));
  EXPECT_FALSE(checkPassword(*a, QStringLiteral("ことり2025")));
  EXPECT_FALSE(checkPassword(*a, QString()));
}

TEST(PasswordVerifier, MatchesAnIndependentTestVector) {
  ASSERT_TRUE(isPasswordVerifier(kKnownVerifier));
  EXPECT_TRUE(checkPassword(kKnownVerifier, QStringLiteral("passwd")));
  EXPECT_FALSE(checkPassword(kKnownVerifier, QStringLiteral("passwe")));
  // The same hash under another scheme name checks nothing.
  QString other = kKnownVerifier;
  other.replace(QStringLiteral("pbkdf2-sha256"), QStringLiteral("pbkdf2-sha1"));
  // The renamed text still has the shape of a verifier, so the refusal has to come from
  // checkPassword not accepting the scheme, not from the shape test.
  ASSERT_TRUE(isPasswordVerifier(other));
  EXPECT_FALSE(checkPassword(other, QStringLiteral("passwd")));
}

TEST(PasswordVerifier, EmptyPasswordIsAPasswordLikeAnyOther) {
  const auto v = makePasswordVerifier(QString(), 1000);
  ASSERT_TRUE(v);
  EXPECT_TRUE(checkPassword(*v, QString()));
  // A single space is a different password from the empty text: what is typed is not trimmed
  // before the check.
  EXPECT_FALSE(checkPassword(*v, QStringLiteral(" ")));
}

TEST(PasswordVerifier, TextsWithoutTheShapeAreClearPasswords) {
  // Both parts are well formed by themselves, 32 and 64 lower-case hex digits, so that an entry
  // built from them below fails for the one reason noted beside it.
  const QString salt = QString(32, u'a');
  const QString hash = QString(64, u'b');
  const std::vector<QString> clear = {
      QStringLiteral("abc"),
      QString(),
      QStringLiteral("$$$"),
      QStringLiteral("pbkdf2-sha256$600000$") + salt,                           // three parts
      QStringLiteral("pbkdf2-sha256$0$") + salt + u'$' + hash,                  // no work
      QStringLiteral("pbkdf2-sha256$060000$") + salt + u'$' + hash,             // leading zero
      QStringLiteral("pbkdf2-sha256$99999999$") + salt + u'$' + hash,           // beyond the limit
      QStringLiteral("pbkdf2-sha256$600000$") + salt.toUpper() + u'$' + hash,   // upper-case hex
      QStringLiteral("pbkdf2-sha256$600000$abc$") + hash,                       // odd hex
      QStringLiteral("PBKDF2$600000$") + salt + u'$' + hash,                    // scheme in capitals
  };
  for (const QString& s : clear) EXPECT_FALSE(isPasswordVerifier(s)) << s.toStdString();
}

// A stored text without the verifier shape is compared character by character: no folding of case,
// no folding between half and full width, no trimming. An empty stored text accepts only an empty
// entry.
TEST(PasswordVerifier, OlderClearPasswordMatchesExactly) {
  struct Case {
    const char16_t* stored;
    const char16_t* typed;
    bool accepted;
  };
  const Case cases[] = {
      {u"abc", u"abc", true},    {u"abc", u"ABC", false}, {u"abc", u"ａｂｃ", false},
      {u"abc", u"abc ", false},  {u"", u"", true},        {u"", u"a", false},
      {u"ﾊﾟｽ", u"パス", false},  {u"ﾊﾟｽ", u"ﾊﾟｽ", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(checkPassword(QString::fromUtf16(c.stored), QString::fromUtf16(c.typed)), c.accepted)
        << QString::fromUtf16(c.stored).toStdString() << " / " << QString::fromUtf16(c.typed).toStdString();
}

TEST(PasswordFile, IsWrittenAsAVerifierEvenFromAClearPassword) {
  Folder f;
  // Not made of hex digits, so it can never turn up inside the salt or hash by chance.
  ASSERT_TRUE(writePassword(f.folder, QStringLiteral("pass-word")));
  const QByteArray bytes = f.bytes();
  EXPECT_FALSE(bytes.contains("pass-word"));
  EXPECT_TRUE(bytes.startsWith("\"pbkdf2-sha256$600000$")) << bytes.toStdString();
  // The stored text stands in double quotes and the line ends with CR LF; readPassword gives it
  // back without them.
  EXPECT_TRUE(bytes.endsWith("\"\r\n"));
  QString stored;
  ASSERT_TRUE(readPassword(f.folder, stored));
  EXPECT_TRUE(isPasswordVerifier(stored));
  EXPECT_TRUE(checkPassword(stored, QStringLiteral("pass-word")));

  // A verifier is written back unchanged.
  ASSERT_TRUE(writePassword(f.folder, kKnownVerifier));
  // Hashing it a second time would make the verifier text itself the password, and "passwd" would
  // no longer be accepted.
  EXPECT_EQ(f.bytes(), QByteArray("\"") + kKnownVerifier.toLatin1() + "\"\r\n");
}

TEST(PasswordFile, LoadTellsStoredFromNoneFromUnreadable) {
  {
    Folder f;
    // ensureTree has made the folders but no passw.dat, and only this missing file counts as
    // having no password.
    EXPECT_EQ(PasswordLogin::load(f.folder).state, PasswordLogin::State::NoPassword);
  }
  {
    Folder f;
    f.put("\"abc\"\r\n");  // an older version's clear password
    const auto l = PasswordLogin::load(f.folder);
    EXPECT_EQ(l.state, PasswordLogin::State::Stored);
    EXPECT_EQ(l.stored, QStringLiteral("abc"));
  }
  // Exists but cannot be read: never "no password".
  const std::vector<QByteArray> damaged = {QByteArray(), QByteArray("\x82\r\n", 3)};
  for (const QByteArray& bytes : damaged) {
    Folder f;
    f.put(bytes);
    // A file of zero bytes is Unreadable, not an empty password and not NoPassword. Taking it for
    // NoPassword could let a caller accept the next typed text as a new password.
    EXPECT_EQ(PasswordLogin::load(f.folder).state, PasswordLogin::State::Unreadable) << bytes.toHex().toStdString();
  }
  {
    Folder f;
    // The name exists but cannot be opened as a file, which must not be mistaken for a missing
    // one.
    ASSERT_TRUE(QDir().mkpath(f.passw()));  // a folder in the file's place
    EXPECT_EQ(PasswordLogin::load(f.folder).state, PasswordLogin::State::Unreadable);
  }
  {
    Folder f;  // found whatever the case of its name (data copied from Windows)
    QFile g(f.folder.dataRoot() + QStringLiteral("/PASSW.DAT"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("\"xyz\"\r\n");
    // QFile buffers what is written, so without this close the load below could find an empty
    // file.
    g.close();
    EXPECT_EQ(PasswordLogin::load(f.folder).stored, QStringLiteral("xyz"));
  }
}

TEST(PasswordLogin, ChecksAStoredPasswordAndNeverWrites) {
  Folder f;
  f.put("\"abc\"\r\n");
  const QByteArray before = f.bytes();
  // The stored text is handed in by the caller, and false means that no new password is being
  // asked for. Even an accepted clear password leaves the file as it is, because rewriting it is
  // the separate step upgradeClearPassword.
  PasswordLogin login(f.folder, QStringLiteral("abc"), false);
  EXPECT_EQ(login.submit(QStringLiteral("abd")), PasswordLogin::Outcome::Wrong);
  EXPECT_EQ(login.submit(QString()), PasswordLogin::Outcome::Wrong);
  EXPECT_EQ(login.submit(QStringLiteral("abc")), PasswordLogin::Outcome::Accepted);
  EXPECT_EQ(f.bytes(), before);
}

TEST(PasswordLogin, TakesTheFirstTextAsTheNewPasswordOnlyWhenAsked) {
  Folder f;
  PasswordLogin login(f.folder, QString(), true);
  EXPECT_EQ(login.submit(QStringLiteral("new")), PasswordLogin::Outcome::Accepted);
  // The first accepted text ends the asking, so the next submit is compared with it and cannot
  // replace it.
  EXPECT_FALSE(login.acceptsNewPassword());
  QString stored;
  ASSERT_TRUE(readPassword(f.folder, stored));
  EXPECT_TRUE(checkPassword(stored, QStringLiteral("new")));
  // From then on the same login checks.
  EXPECT_EQ(login.submit(QStringLiteral("other")), PasswordLogin::Outcome::Wrong);
  EXPECT_EQ(login.submit(QStringLiteral("new")), PasswordLogin::Outcome::Accepted);
}

TEST(PasswordLogin, NewPasswordThatCannotBeWrittenIsReported) {
  QTemporaryDir tmp;
  const DataFolder nowhere(tmp.path() + QStringLiteral("/no/such/base"));  // no data root to write into
  PasswordLogin login(nowhere, QString(), true);
  // The user is let in although nothing was stored, and the outcome differs from Accepted so that
  // the caller can say so. The login goes on asking, so a later submit can still set the password.
  EXPECT_EQ(login.submit(QStringLiteral("new")), PasswordLogin::Outcome::AcceptedUnsaved);
  EXPECT_FALSE(login.lastWrite().ok);
  EXPECT_TRUE(login.acceptsNewPassword());
}

TEST(PasswordLogin, UpgradesAnOlderClearPasswordToAVerifier) {
  Folder f;
  f.put("\"abc\"\r\n");
  const auto loaded = PasswordLogin::load(f.folder);
  PasswordLogin login(f.folder, loaded.stored, false);
  ASSERT_EQ(login.submit(QStringLiteral("abc")), PasswordLogin::Outcome::Accepted);
  // The clear text has just been accepted by submit; the upgrade stores a verifier of that same
  // password, so the user goes on typing what they typed before.
  ASSERT_TRUE(login.upgradeClearPassword());
  QString stored;
  ASSERT_TRUE(readPassword(f.folder, stored));
  EXPECT_TRUE(isPasswordVerifier(stored));
  EXPECT_TRUE(checkPassword(stored, QStringLiteral("abc")));
  // A verifier is left alone.
  const QByteArray verifierBytes = f.bytes();
  PasswordLogin again(f.folder, stored, false);
  // True also means that there was nothing to do. A rewrite from the password would bring a new
  // salt and so other bytes, which is why equal bytes show that the verifier was kept.
  ASSERT_TRUE(again.upgradeClearPassword());
  EXPECT_EQ(f.bytes(), verifierBytes);
}
