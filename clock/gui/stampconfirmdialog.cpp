#include "clock/gui/stampconfirmdialog.h"
#include "ui/qt/enterkeys.h"

#include "ui/qt/uifonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace kotori::clock {

namespace {

// Places in twips of the original form, shown at 15 twips a pixel.
QRect twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

}  // namespace

StampConfirmDialog::StampConfirmDialog(const QString& employeeName, const QString& stampCaption, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmKakunin"));
  setWindowTitle(QStringLiteral("打刻の確認"));
  setModal(true);

  // The name's box of the original form is lower than a line of a Japanese
  // Gothic at 36 pt: the box grows to the font's line and everything below
  // it moves down by as much; a name wider than the box gets a smaller face
  // (not below 16 pt) so that it shows whole.
  const QRect nameBox = twips(270, 240, 4005, 735);
  QFont nameFont = ui::gothicFont(36, true);
  constexpr int kFrame = 2;  // the single border, both sides
  constexpr int kInset = 6;  // room between the text and the border
  for (double pt = 36; pt > 16; pt -= 1) {
    nameFont.setPointSizeF(pt);
    if (QFontMetrics(nameFont).horizontalAdvance(employeeName) <= nameBox.width() - kFrame - kInset) break;
  }
  const int lineHeight = QFontMetrics(ui::gothicFont(36, true)).height();
  const int grow = std::max(0, lineHeight + kFrame - nameBox.height());
  const auto below = [grow](QRect r) { return r.translated(0, grow); };
  setFixedSize(5820 / 15, 3375 / 15 + grow);

  auto* picture = new QWidget(this);
  picture->setObjectName(QStringLiteral("Picture1"));
  picture->setGeometry(0, 0, width(), height());
  picture->setAutoFillBackground(true);
  QPalette pal = picture->palette();
  pal.setColor(QPalette::Window, QColor(128, 255, 128));
  picture->setPalette(pal);

  name_ = new QLabel(employeeName, picture);
  name_->setObjectName(QStringLiteral("Label2"));
  name_->setGeometry(nameBox.adjusted(0, 0, 0, grow));
  name_->setFont(nameFont);
  name_->setFrameStyle(QFrame::Box | QFrame::Plain);
  name_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  name_->setIndent(kInset);

  auto* san = new QLabel(QStringLiteral("さんの"), picture);
  san->setObjectName(QStringLiteral("Label3"));
  san->setGeometry(twips(4470, 480, 1305, 675).translated(0, grow / 2));
  san->setFont(ui::gothicFont(15.75, true));

  stamp_ = new QLabel(stampCaption, picture);
  stamp_->setObjectName(QStringLiteral("Label6"));
  stamp_->setGeometry(below(twips(480, 1200, 1995, 1065)));
  stamp_->setFont(ui::gothicFont(36, true));
  stamp_->setFrameStyle(QFrame::Box | QFrame::Plain);

  auto* question = new QLabel(QStringLiteral("でよろしいですか？"), picture);
  question->setObjectName(QStringLiteral("Label7"));
  question->setGeometry(below(twips(2640, 1590, 2925, 615)));
  question->setFont(ui::gothicFont(15.75, true));

  const auto faceButton = [picture](const QString& name, const QString& text, const QRect& place,
                                    const QColor& face) {
    auto* b = new QPushButton(text, picture);
    b->setObjectName(name);
    b->setGeometry(place);
    b->setFont(ui::gothicFont(9, true));
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px solid #404040; }"
                                    "QPushButton:pressed { border: 2px inset #404040; }"
                                    "QPushButton:focus { border: 2px solid black; }")
                         .arg(face.name()));
    return b;
  };
  yes_ = faceButton(QStringLiteral("Command23"), QStringLiteral("はい"), below(twips(2550, 2640, 975, 495)),
                    QColor(255, 0, 0));
  no_ = faceButton(QStringLiteral("Command24"), QStringLiteral("いいえ"), below(twips(4470, 2640, 975, 495)),
                   QColor(255, 255, 0));
  // いいえ is the cancel button: Esc rejects the dialog, as いいえ does; Enter
  // presses the button that has the focus.
  connect(yes_, &QPushButton::clicked, this, &QDialog::accept);
  connect(no_, &QPushButton::clicked, this, &QDialog::reject);
  yes_->setFocus();
  ui::noDefaultButton(this);
}

bool StampConfirmDialog::ask(QWidget* parent, const QString& employeeName, const QString& stampCaption) {
  StampConfirmDialog dialog(employeeName, stampCaption, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace kotori::clock
