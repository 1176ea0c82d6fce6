#pragma once
// The Japanese Gothic face of the program's windows, with the faces that
// stand in for it where it is not installed.
#include <QFont>
#include <QStringList>

namespace kotori::ui {

inline QFont gothicFont(double pointSize, bool bold = false) {
  QFont f;
  f.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP"),
                 QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic"), QStringLiteral("Droid Sans Fallback")});
  f.setPointSizeF(pointSize);
  f.setBold(bold);
  return f;
}

}  // namespace kotori::ui
