#pragma once
// The five filter lists and the match mode that both voucher summaries
// (期間集計表 and 月間支出集計) offer: 種別, どこから, どこへ, 勘定科目 and
// 補助科目, each starting at "全て", and 両方一致 / どちらか一致. The owner
// places each box where its window wants it; the boxes keep the choices as
// SummaryFilters and say changed() after every choice of the user.
//
//   SummaryFilterBoxes boxes(this);
//   boxes.addList(SummaryFilterBoxes::KindList, this, 60, 720);   // twips
//   ...
//   boxes.fill(shared, store);
//   connect(&boxes, &SummaryFilterBoxes::changed, this, &Window::refresh);
#include "books/periodsummary.h"
#include "files/sharedstate.h"

#include <QObject>

#include <array>
#include <vector>

class QComboBox;
class QRadioButton;
class QWidget;

namespace kotori::books::gui {

class SummaryFilterBoxes : public QObject {
  Q_OBJECT

 public:
  // The lists in the order of Combo1: 0 to-party, 1 from-party, 2 account
  // title, 3 sub-account, 4 in/out kind.
  enum List { ToList = 0, FromList = 1, TitleList = 2, SubAccountList = 3, KindList = 4 };

  explicit SummaryFilterBoxes(QObject* parent = nullptr);

  // A drop-down list at (left, top) twips of parent, 1935 × 300 twips.
  QComboBox* addList(List which, QWidget* parent, int left, int top);
  // Option i (0 両方一致, 1 どちらか一致) at (left, top), width twips wide.
  QRadioButton* addMatchOption(int i, QWidget* parent, int left, int top, int width);

  // Fills the lists for the store and puts every list on "全て" and the
  // match mode on 両方一致, without saying changed().
  void fill(const files::SharedState& shared, int store);

  // As the user's choices; each says changed().
  void choose(List which, int index);
  void setMatchMode(MatchMode mode);

  const SummaryFilters& filters() const { return filters_; }
  QComboBox* list(List which) const { return combo_[std::size_t(which)]; }
  QRadioButton* matchOption(int i) const { return option_[std::size_t(i)]; }

 signals:
  void changed();

 private:
  void listChosen(int which, int index);

  const files::SharedState* shared_ = nullptr;
  bool filling_ = false;
  SummaryLists lists_;
  std::vector<files::SubAccount> subAccounts_;
  SummaryFilters filters_;
  std::array<QComboBox*, 5> combo_{};
  std::array<QRadioButton*, 2> option_{};
};

}  // namespace kotori::books::gui
