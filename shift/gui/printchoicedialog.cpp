/*
 * Lets the user choose what is printed, through two small dialogs. The main one works on the
 * caller's PrintChoice by way of a state object: clicks on the boxes go to the state, and the
 * boxes are then set from it. A method button may first run the half-period dialog, then hands the
 * method to the state and accepts. The half-period dialog stays open until one of its two buttons
 * is pressed, so its answer is read without a test for a cancel.
 */
#include "shift/gui/printchoicedialog.h"

#include "ui/qt/backcolour.h"
#include "ui/qt/uifonts.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace kotori::shift {

namespace {

// Takes left, top, width and height in twips, 1440 to the inch, and gives the rectangle in pixels.
QRect twips(int left, int top, int width, int height) {
  return {ui::twipsToPixels(left), ui::twipsToPixels(top), ui::twipsToPixels(width), ui::twipsToPixels(height)};
}

QPushButton* button(const QString& text, QWidget* parent, const QRect& at, const char* rgb, double points) {
  auto* b = new QPushButton(text, parent);
  b->setGeometry(at);
  b->setFont(ui::gothicFont(points, true));
  b->setStyleSheet(QStringLiteral("QPushButton { background: %1; }").arg(QLatin1String(rgb)));
  return b;
}

}  // namespace

// The object is made on the first call and is the same one afterwards, so a change made through
// one reference is seen by the next caller.
PrintChoice& sessionPrintChoice() {
  static PrintChoice choice;
  return choice;
}

// ------------------------------------------------------------ 前半 / 後半

HalfPeriodDialog::HalfPeriodDialog(const std::pair<QString, QString>& tooltips, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmZenhanKouhan"));
  setWindowTitle(QStringLiteral("印刷範囲の選択"));
  // No close box: the only ways out are the two buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(ui::twipsToPixels(5010), ui::twipsToPixels(1700));
  first_ = button(QStringLiteral("前半"), this, twips(390, 690, 1845, 705), "#f0f0f0", 14.25);
  second_ = button(QStringLiteral("後半"), this, twips(2730, 690, 1845, 705), "#f0f0f0", 14.25);
  first_->setObjectName(QStringLiteral("Command1"));
  second_->setObjectName(QStringLiteral("Command2"));
  first_->setToolTip(tooltips.first);
  second_->setToolTip(tooltips.second);
  // A period of 15 days or fewer has no second half.
  second_->setEnabled(!tooltips.second.isEmpty());
  // In a QDialog, Enter presses an auto-default button; with that off, Enter does not pick a half
  // by accident.
  first_->setAutoDefault(false);
  second_->setAutoDefault(false);
  connect(first_, &QPushButton::clicked, this, [this] { choose(false); });
  connect(second_, &QPushButton::clicked, this, [this] { choose(true); });
}

// chosen_ is set before accept, because reject and closeEvent hold the dialog open as long as it
// is false.
void HalfPeriodDialog::choose(bool second) {
  secondPressed_ = second;
  chosen_ = true;
  accept();
}

// QDialog turns Esc into reject, so leaving out the base call keeps the dialog open.
void HalfPeriodDialog::reject() {
  if (chosen_) QDialog::reject();
}

void HalfPeriodDialog::closeEvent(QCloseEvent* event) {
  if (chosen_) {
    QDialog::closeEvent(event);
    return;
  }
  // This also holds off a close that comes from the window system, such as Alt+F4.
  event->ignore();
}

// ------------------------------------------------------------ 印刷方法の選択

PrintChoiceDialog::PrintChoiceDialog(PrintChoice& choice, std::pair<QString, QString> halfTooltips, QWidget* parent)
    : QDialog(parent), choice_(choice), state_(choice), halfTooltips_(std::move(halfTooltips)) {
  setObjectName(QStringLiteral("PSentaku"));
  setWindowTitle(QStringLiteral("印刷方法の選択"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(ui::twipsToPixels(5010), ui::twipsToPixels(3780));
  ui::paintBackColour(this, QColor(255, 255, 192));
  setFont(ui::gothicFont(9));

  const char* orange = "rgb(255,192,128)";
  methods_[0] = button(QStringLiteral("シフト表だけ"), this, twips(720, 240, 2175, 465), orange, 9);
  check1_ = new QCheckBox(QStringLiteral("シフト表には時間で記入する"), this);
  check1_->setGeometry(twips(1080, 840, 3855, 255));
  check2_ = new QCheckBox(QStringLiteral("シフト表を半月単位で印刷する"), this);
  check2_->setGeometry(twips(1080, 1260, 3855, 255));
  auto* note = new QLabel(QStringLiteral("(これらが反映されるのは「シフト表だけ」に限ります)"), this);
  note->setGeometry(twips(810, 1620, 4155, 195));
  note->setFont(ui::gothicFont(8));
  methods_[1] = button(QStringLiteral("時間帯集計表だけ"), this, twips(720, 1995, 2175, 465), orange, 9);
  methods_[2] = button(QStringLiteral("両方"), this, twips(720, 2610, 2175, 465), orange, 9);
  cancel_ = button(QStringLiteral("キャンセル"), this, twips(3270, 3180, 1425, 435), "rgb(255,255,0)", 9);
  // The index is both the place in methods_ and the PrintMethod value, so the order of the three
  // buttons has to follow that enum.
  for (int i = 0; i < 3; ++i) {
    methods_[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    methods_[i]->setAutoDefault(false);
    connect(methods_[i], &QPushButton::clicked, this, [this, i] { choose(PrintMethod(i)); });
  }
  cancel_->setObjectName(QStringLiteral("Command2"));
  cancel_->setAutoDefault(false);
  check1_->setObjectName(QStringLiteral("Check1"));
  check2_->setObjectName(QStringLiteral("Check2"));
  showBoxes();
  // The boxes change the choice at once (a cancel keeps what was ticked).
  connect(check1_, &QCheckBox::clicked, this, [this](bool on) {
    // clicked comes only from the user and not from setChecked, so showBoxes can run inside these
    // handlers without calling them again.
    state_.setTimes(on);
    showBoxes();
  });
  connect(check2_, &QCheckBox::clicked, this, [this](bool on) {
    state_.setHalfPeriod(on);
    showBoxes();
  });
  // キャンセル, Esc and the close box print nothing.
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Both boxes are set from the state after either click, so a rule by which one option affects the
// other shows at once.
void PrintChoiceDialog::showBoxes() {
  check1_->setChecked(state_.timesTicked());
  check2_->setChecked(state_.halfPeriodTicked());
  check2_->setEnabled(state_.halfPeriodEnabled());
}

void PrintChoiceDialog::choose(PrintMethod m) {
  // The half is asked for every button; only the chart alone uses it.
  if (state_.asksHalf()) {
    HalfPeriodDialog half(halfTooltips_, this);
    // A runner takes the place of exec. It has to press one of the two buttons, otherwise
    // secondHalf stays false and the first half is taken.
    if (runModal_) runModal_(half);
    else half.exec();
    choice_.secondHalf = half.secondHalf();
  }
  // The method is stored before accept, so a caller that finds the dialog accepted has a complete
  // choice.
  state_.choose(m);
  accept();
}

}  // namespace kotori::shift
