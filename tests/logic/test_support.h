#pragma once
// Readable failure output for Qt types in GoogleTest, and the application
// object the tests of the bank database need.
#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << "bytes " << b.toHex(' ').toStdString(); }

// Qt loads its SQL drivers only with an application object: one for the
// whole test program, made the first time a test asks.
inline void ensureCoreApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "kotori_tests";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);
}
