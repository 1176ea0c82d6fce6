#include <gtest/gtest.h>

#include "files/cp932.h"
#include "files/recordtext.h"

using namespace kotori::files;

TEST(Smoke, StringBytes) {
  RecordWriter w;
  w.writeString(QStringLiteral("手当て1"));
  EXPECT_EQ(w.bytes(), QByteArray("\x22\x8E\xE8\x93\x96\x82\xC4\x31\x22\x0D\x0A"));
}
