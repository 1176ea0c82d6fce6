#pragma once
// What the two day-of-the-month setting windows share (締め日 and 給料日):
// the department choice with "の", a frame holding the day box, its spinner
// and "日", and OK. No Cancel and no close box: OK saves the department
// shown when it was changed and closes (Esc does the same), and a failed
// save asks whether to close without saving; moving the department choice
// saves a changed department without a question.
#include "masters/deptsettings.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace kotori::ui {
class Stepper;
}

namespace kotori::masters {

class DaySettingWindow : public QDialog {
  Q_OBJECT

 public:
  // Reads the department list and shows the current department; false
  // (after its message) when there is no department yet.
  bool prepare();
  void run();

  QComboBox* departmentChoice() const { return combo1_; }
  QLineEdit* dayBox() const { return text4_; }
  ui::Stepper* daySpinner() const { return vscroll3_; }
  QPushButton* okButton() const { return command6_; }

 public slots:
  void reject() override;  // as OK

 protected:
  // Builds the department row and the frame; the window adds what goes
  // before the day box into frame() and frameRow(), then calls
  // addDayBoxAndOk().
  DaySettingWindow(const QString& objectName, const QString& title, const QString& frameCaption, QWidget* parent);
  QGroupBox* frame() const { return frame_; }
  QHBoxLayout* frameRow() const { return frameRow_; }
  void addDayBoxAndOk();
  // Shows the department's setting; the day box by default.
  virtual void showSetting();

 private:
  virtual DaySettingSession& daySession() = 0;

  bool filling_ = false;
  QComboBox* combo1_ = nullptr;
  QGroupBox* frame_ = nullptr;
  QHBoxLayout* frameRow_ = nullptr;
  QHBoxLayout* deptRow_ = nullptr;
  QLineEdit* text4_ = nullptr;
  ui::Stepper* vscroll3_ = nullptr;
  QPushButton* command6_ = nullptr;
};

}  // namespace kotori::masters
