#include "masters/transferfeeeditor.h"

#include <QDir>

#include "files/textutil.h"
#include "files/vbformat.h"
#include "masters/employeeedit.h"
#include "ui/exportflow.h"

#include <cmath>
#include <limits>

namespace kotori::masters {

QString feeTexts::patternCaption(int pattern) { return QStringLiteral("パターン%1").arg(pattern + 1); }

namespace {

bool inRange(int pattern, int bracket, FeeBox box) {
  const int b = static_cast<int>(box);
  return pattern >= 0 && pattern < files::kFeePatterns && bracket >= 0 && bracket < files::kFeeBrackets && b >= 1 &&
         b <= 4;
}

// A box's value: its leading number; one a Single cannot hold counts as no
// number.
float boxValue(const QString& text) {
  const double v = leadingNumber(halfWidthFigures(text));
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : 0.0f;
}

std::size_t slot(int pattern, int bracket) { return static_cast<std::size_t>(pattern * files::kFeeBrackets + bracket); }

}  // namespace

TransferFeeEditor::TransferFeeEditor(files::SharedState& shared, ui::Dialogs& dialogs)
    : shared_(shared), dialogs_(dialogs) {}

void TransferFeeEditor::open() {
  // The program read fkts.dat at start; a second look tells whether the
  // file there is damaged (the table then holds what could be read).
  files::TransferFeeTable onDisk;
  file_.noteRead(dialogs_, shared_.folder.rootFile(QString::fromLatin1(files::kTransferFeesFile.fileName)),
                 files::readTransferFees(shared_.folder, onDisk));
  for (int k = 0; k < kBoxes; ++k)
    for (int c = 1; c <= 4; ++c)
      texts_[static_cast<std::size_t>(k)][static_cast<std::size_t>(c - 1)] = plainSingle(*shared_.transferFees.cell(c, k));
}

QString TransferFeeEditor::text(int pattern, int bracket, FeeBox box) const {
  if (!inRange(pattern, bracket, box)) return {};
  return texts_[slot(pattern, bracket)][static_cast<std::size_t>(box) - 1];
}

void TransferFeeEditor::setText(int pattern, int bracket, FeeBox box, const QString& text) {
  if (!inRange(pattern, bracket, box)) return;
  texts_[slot(pattern, bracket)][static_cast<std::size_t>(box) - 1] = text;
}

files::TransferFeeTable TransferFeeEditor::table() const {
  files::TransferFeeTable t = shared_.transferFees;
  for (int k = 0; k < kBoxes; ++k)
    for (int c = 1; c <= 4; ++c)
      t.setCell(c, k, boxValue(texts_[static_cast<std::size_t>(k)][static_cast<std::size_t>(c - 1)]));
  return t;
}

bool TransferFeeEditor::save() {
  failure_.clear();
  const files::TransferFeeTable t = table();
  // The table the program holds, from a file that reads whole or from no
  // file at all: nothing to write.
  if (t == shared_.transferFees && !file_.damaged()) return true;
  if (!file_.mayReplace(dialogs_)) return false;
  const files::WriteResult w = files::writeTransferFees(shared_.folder, t);
  if (!w.ok) {
    failure_ = ui::kWriteFailure + QLatin1Char('\n') +
               QDir::toNativeSeparators(shared_.folder.rootFile(QString::fromLatin1(files::kTransferFeesFile.fileName)));
    return false;
  }
  file_.replaced();
  shared_.transferFees = t;
  return true;
}

}  // namespace kotori::masters
