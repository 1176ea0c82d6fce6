#include "daily/gui/customerslipswindow.h"

#include "ui/qt/uifonts.h"
#include "daily/reportprints.h"
#include "ui/qt/enterkeys.h"
#include "ui/qt/gridwidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace kotori::daily {

namespace {

// Twips of the window's layout to pixels.
constexpr int px(int twips) { return ui::twipsToPixels(twips); }
QRect twipsRect(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }

void setQuietly(QLineEdit* box, const QString& t) {
  if (box->text() == t) return;
  const QSignalBlocker b(box);
  const int cursor = box->cursorPosition();
  box->setText(t);
  box->setCursorPosition(std::min<int>(cursor, int(t.size())));
}

std::optional<SlipSession::Key> keyOf(int key) {
  switch (key) {
    case Qt::Key_Left: return SlipSession::Key::Left;
    case Qt::Key_Right: return SlipSession::Key::Right;
    case Qt::Key_Up: return SlipSession::Key::Up;
    case Qt::Key_Down: return SlipSession::Key::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return SlipSession::Key::Enter;
    default: return std::nullopt;
  }
}

}  // namespace

CustomerSlipsWindow::CustomerSlipsWindow(files::DailyReportDay& day, const files::MenuClassList& classes,
                       const files::MenuItemList& items, ui::Dialogs& dialogs, int year, int month, int dayOfMonth,
                       QWidget* parent)
    : QDialog(parent), session_(day, classes, items, dialogs, year, month, dayOfMonth) {
  build();
  ui::noDefaultButton(this);
  filling_ = true;
  check1_->setChecked(true);
  combo1_->addItems(session_.filterNames());
  combo1_->setCurrentIndex(-1);
  combo2_->addItems(slipKindNames());
  filling_ = false;
  session_.open();
  setWindowTitle(session_.caption());
}

CustomerSlipsWindow::~CustomerSlipsWindow() = default;

void CustomerSlipsWindow::build() {
  setObjectName(QStringLiteral("frmNippou3"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setFont(ui::gothicFont(9, true));
  setFixedSize(px(15150), px(9270) - 24);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 255, 255));
  setPalette(pal);

  const QString red = QStringLiteral("QPushButton { background: rgb(255,128,128); }");
  command2_ = new QPushButton(QStringLiteral("詳細日報の印刷"), this);
  command2_->setObjectName(QStringLiteral("Command2"));
  command2_->setGeometry(twipsRect(810, 30, 1905, 285));
  command2_->setStyleSheet(red);
  command1_ = new QPushButton(QStringLiteral("選択データの削除"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(twipsRect(4170, 30, 2235, 285));
  command1_->setStyleSheet(red);
  check1_ = new QCheckBox(QStringLiteral("ご清算額に伝票の合計金額を適用する"), this);
  check1_->setObjectName(QStringLiteral("Check1"));
  check1_->setGeometry(twipsRect(6930, 60, 4875, 255));

  grid1_ = new ui::qt::GridWidget(this);
  grid1_->setObjectName(QStringLiteral("Grid1"));
  grid1_->setModel(&session_.grid());
  grid1_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid1_->setShowCurrentCell(false);
  grid1_->setGeometry(twipsRect(390, 330, 14415, 8715 - 360));

  text4_ = new QLineEdit(grid1_->viewport());
  text4_->setObjectName(QStringLiteral("Text4"));
  text4_->setAlignment(Qt::AlignRight);
  text4_->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255,255,217); border: 1px solid gray; }"));
  text4_->installEventFilter(this);
  text4_->hide();
  combo2_ = new QComboBox(grid1_->viewport());
  combo2_->setObjectName(QStringLiteral("Combo2"));
  combo2_->hide();

  picture1_ = new QFrame(this);
  picture1_->setObjectName(QStringLiteral("Picture1"));
  picture1_->setGeometry(twipsRect(3930, 1020, 5715, 7335));
  picture1_->setFrameShape(QFrame::Box);
  picture1_->setAutoFillBackground(true);
  {
    QPalette pp = picture1_->palette();
    pp.setColor(QPalette::Window, QColor(192, 64, 0));
    pp.setColor(QPalette::WindowText, Qt::white);
    picture1_->setPalette(pp);
  }
  picture1_->setFont(ui::gothicFont(9));
  label1_ = new QLabel(picture1_);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setGeometry(twipsRect(150, 150, 2100, 255));
  combo1_ = new QComboBox(picture1_);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setGeometry(twipsRect(2340, 90, 2865, 300));
  grid2_ = new ui::qt::GridWidget(picture1_);
  grid2_->setObjectName(QStringLiteral("Grid2"));
  grid2_->setModel(&session_.panel());
  grid2_->setEditTriggers(ui::qt::GridWidget::NoEditing);
  grid2_->setShowCurrentCell(false);
  grid2_->setGeometry(twipsRect(30, 570, 5415, 6615));
  text1_ = new QLineEdit(grid2_->viewport());
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setMaxLength(4);
  text1_->setAlignment(Qt::AlignRight);
  text1_->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255,255,217); border: 1px solid gray; }"));
  text1_->installEventFilter(this);
  text1_->hide();
  picture1_->hide();

  connect(check1_, &QCheckBox::toggled, this, [this](bool on) { session_.setApplyOrderTotal(on); });
  connect(command1_, &QPushButton::clicked, this, &CustomerSlipsWindow::deleteSlip);
  connect(command2_, &QPushButton::clicked, this, &CustomerSlipsWindow::printDetails);
  connect(grid1_, &ui::qt::GridWidget::cellClicked, this,
          [this](int r, int c, Qt::MouseButton) { clickSlipCell(r, c); });
  connect(grid2_, &ui::qt::GridWidget::cellClicked, this,
          [this](int r, int c, Qt::MouseButton) { clickMenuCell(r, c); });
  // Scrolling the slip grid closes what lies over its cells, scrolling the
  // menu grid its quantity editor.
  for (QScrollBar* bar : {grid1_->verticalScrollBar(), grid1_->horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, [this] { hideEditors(); });
  for (QScrollBar* bar : {grid2_->verticalScrollBar(), grid2_->horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, [this] { text1_->hide(); });
  connect(text4_, &QLineEdit::textEdited, this, [this](const QString& t) {
    setQuietly(text4_, session_.typeCell(t));
  });
  connect(text1_, &QLineEdit::textEdited, this, [this](const QString& t) {
    setQuietly(text1_, session_.typeQuantity(t));
  });
  connect(combo2_, &QComboBox::activated, this, [this](int kind) { session_.choosePayment(kind); });
  connect(combo1_, &QComboBox::activated, this, [this](int position) {
    if (filling_) return;
    text1_->hide();
    session_.chooseFilter(position);
    label1_->setText(session_.panelTitle());
  });
}

void CustomerSlipsWindow::clickSlipCell(int row, int col) { opened(session_.selectCell(row, col)); }

void CustomerSlipsWindow::opened(SlipSession::Opens what) {
  const int row = session_.currentRow(), col = session_.currentColumn();
  if (what == SlipSession::Opens::Nothing && row < kFirstSlipRow) return;
  grid1_->ensureVisible(row, col);
  const QRect cell = grid1_->cellRect(row, col);
  if (what == SlipSession::Opens::Panel) {
    text4_->hide();
    showPanel();
    return;
  }
  picture1_->hide();
  if (what == SlipSession::Opens::PaymentList) {
    text4_->hide();
    {
      const QSignalBlocker b(combo2_);
      combo2_->setCurrentIndex(session_.paymentIndex());
    }
    combo2_->setGeometry(cell.x(), cell.y(), cell.width(), std::max(cell.height(), combo2_->sizeHint().height()));
    combo2_->show();
    combo2_->raise();
    combo2_->setFocus(Qt::OtherFocusReason);
    return;
  }
  combo2_->hide();
  if (what != SlipSession::Opens::Editor) {
    text4_->hide();
    return;
  }
  setQuietly(text4_, session_.editorText());
  text4_->setGeometry(cell);
  text4_->show();
  text4_->raise();
  text4_->setFocus(Qt::OtherFocusReason);
  text4_->selectAll();
}

void CustomerSlipsWindow::showPanel() {
  {
    const QSignalBlocker b(combo1_);
    combo1_->setCurrentIndex(session_.filter());
  }
  label1_->setText(session_.panelTitle());
  text1_->hide();
  picture1_->show();
  picture1_->raise();
}

void CustomerSlipsWindow::clickMenuCell(int row, int col) {
  if (!session_.selectPanelCell(row, col)) return;
  grid2_->ensureVisible(row, col);
  setQuietly(text1_, session_.quantityEditorText());
  text1_->setGeometry(grid2_->cellRect(row, col));
  text1_->show();
  text1_->raise();
  text1_->setFocus(Qt::OtherFocusReason);
  text1_->selectAll();
}

void CustomerSlipsWindow::hideEditors() {
  text4_->hide();
  picture1_->hide();
  combo2_->hide();
}

void CustomerSlipsWindow::deleteSlip() {
  picture1_->hide();
  combo2_->hide();
  text4_->hide();
  session_.deleteCurrent();
}

void CustomerSlipsWindow::printDetails() {
  hideEditors();
  if (!printer_) return;
  printSlipDetails(*printer_, session_.dialogs(), store_, session_.year(), session_.month(), session_.dayOfMonth(),
                   session_.slips());
}

bool CustomerSlipsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text4_ || watched == text1_) {
    if (event->type() == QEvent::KeyPress) {
      const auto* ke = static_cast<QKeyEvent*>(event);
      if (const auto k = keyOf(ke->key())) {
        if (watched == text4_) {
          const SlipSession::Opens what = session_.key(*k);
          if (*k == SlipSession::Key::Enter && session_.currentColumn() == kColMen) grid1_->setLeftColumn(1);
          opened(what);
        } else if (*k != SlipSession::Key::Left && *k != SlipSession::Key::Right) {
          if (session_.panelKey(*k)) clickMenuCell(session_.panelRow(), 2);
        } else {
          return false;  // Left and Right move the caret
        }
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      if (watched == text4_) {
        // Losing the focus to the list or the panel laid over the grid keeps them.
        QWidget* to = QApplication::focusWidget();
        if (!to || (to != combo2_ && !picture1_->isAncestorOf(to))) hideEditors();
        else text4_->hide();
      } else {
        text1_->hide();
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CustomerSlipsWindow::mousePressEvent(QMouseEvent* event) {
  // A click on the window's background closes the panel and the list.
  picture1_->hide();
  combo2_->hide();
  QDialog::mousePressEvent(event);
}

}  // namespace kotori::daily
