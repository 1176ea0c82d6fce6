/*
 * Keeps one SummaryFilters value in step with the filter combo boxes and the two match options.
 * The owner adds the boxes first and then calls fill, which loads the entries and runs listChosen
 * on row 0 so that the filters agree with what is shown. User clicks and choose() later take the
 * same path through listChosen. A box that was not added stays null and is skipped.
 */
#include "books/gui/summaryfilterboxes.h"

#include "ui/qt/windowparts.h"

#include <QComboBox>
#include <QRadioButton>

namespace kotori::books::gui {

namespace {

constexpr int px(int twips) { return ui::twipsToPixels(twips); }

}  // namespace

SummaryFilterBoxes::SummaryFilterBoxes(QObject* parent) : QObject(parent) {}

QComboBox* SummaryFilterBoxes::addList(List which, QWidget* parent, int left, int top) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QStringLiteral("Combo1_%1").arg(int(which)));
  c->setGeometry(px(left), px(top), px(1935), px(300));
  combo_[std::size_t(which)] = c;
  // activated comes from the user's pick and not from setCurrentIndex, which is why fill and
  // choose call listChosen themselves.
  connect(c, &QComboBox::activated, this, [this, which](int i) { listChosen(which, i); });
  return c;
}

QRadioButton* SummaryFilterBoxes::addMatchOption(int i, QWidget* parent, int left, int top, int width) {
  const QString captions[2] = {summarytexts::kBothMatch, summarytexts::kEitherMatch};
  auto* o = new QRadioButton(captions[i == 1 ? 1 : 0], parent);
  o->setObjectName(QStringLiteral("Option1_%1").arg(i));
  o->setGeometry(px(left), px(top), px(width), px(255));
  option_[std::size_t(i == 1 ? 1 : 0)] = o;
  connect(o, &QRadioButton::clicked, this,
          [this, i] { setMatchMode(i == 1 ? MatchMode::Either : MatchMode::Both); });
  return o;
}

void SummaryFilterBoxes::fill(const files::SharedState& shared, int store) {
  // The pointer is kept for later title choices, which read the sub-accounts through it, so the
  // shared state must outlive these boxes.
  shared_ = &shared;
  filling_ = true;
  lists_ = summaryLists(shared, store);
  filters_ = SummaryFilters{};
  for (QComboBox* c : combo_)
    if (c) c->clear();
  // The kinds bring their own first entry, so no "全て" row is added here and the row number is
  // itself the kind.
  if (QComboBox* c = combo_[KindList]) c->addItems(lists_.ioKinds);
  for (QComboBox* c : {combo_[FromList], combo_[ToList]}) {
    if (!c) continue;
    c->addItem(summarytexts::kAll);
    for (const PartyChoice& p : lists_.parties) c->addItem(p.text);
  }
  if (QComboBox* c = combo_[TitleList]) {
    c->addItem(summarytexts::kAll);
    for (const files::AccountTitle& t : lists_.titles) c->addItem(t.name);
  }
  // The sub-account list is left out because choosing title row 0 empties it; it gets entries once
  // a title is picked.
  for (int i : {ToList, FromList, TitleList, KindList}) {
    if (!combo_[std::size_t(i)]) continue;
    combo_[std::size_t(i)]->setCurrentIndex(0);
    listChosen(i, 0);
  }
  if (option_[0]) option_[0]->setChecked(true);
  filling_ = false;
}

void SummaryFilterBoxes::choose(List which, int index) {
  QComboBox* c = combo_[std::size_t(which)];
  if (!c || index < 0 || index >= c->count()) return;
  c->setCurrentIndex(index);
  listChosen(which, index);
}

void SummaryFilterBoxes::setMatchMode(MatchMode mode) {
  filters_.match = mode;
  if (QRadioButton* o = option_[mode == MatchMode::Either ? 1 : 0]) o->setChecked(true);
  if (!filling_) emit changed();
}

void SummaryFilterBoxes::listChosen(int which, int index) {
  const QString text = combo_[std::size_t(which)]->itemText(index);
  // Row 0 is "全て", so row i stands for parties[i - 1]: with three parties, row 3 gives parties[2]
  // and row 4 gives no party.
  const auto partyAt = [this](int i) -> std::optional<PartyChoice> {
    if (i <= 0 || i > int(lists_.parties.size())) return std::nullopt;
    return lists_.parties[std::size_t(i - 1)];
  };
  switch (which) {
    case ToList:
      filters_.to = partyAt(index);
      filters_.toText = text;
      break;
    case FromList:
      filters_.from = partyAt(index);
      filters_.fromText = text;
      break;
    case TitleList: {
      // Every change of the title puts the sub-account back on "全て"; the
      // sub-account list holds that title's sub-accounts only.
      filters_.titleText = text;
      filters_.subAccountId.reset();
      filters_.subAccountText.clear();
      subAccounts_.clear();
      QComboBox* subs = combo_[SubAccountList];
      if (subs) subs->clear();
      if (index <= 0 || index > int(lists_.titles.size())) {
        filters_.accountTitleId.reset();
        break;
      }
      filters_.accountTitleId = lists_.titles[std::size_t(index - 1)].id;
      // Kept in the same order as the rows added below, because SubAccountList finds the id by
      // position: row 2 is subAccounts_[1].
      if (shared_) subAccounts_ = subAccountsOf(shared_->subAccounts, *filters_.accountTitleId);
      if (subs) {
        subs->addItem(summarytexts::kAll);
        for (const files::SubAccount& s : subAccounts_) subs->addItem(s.name);
        subs->setCurrentIndex(0);
      }
      filters_.subAccountText = summarytexts::kAll;
      break;
    }
    case SubAccountList:
      filters_.subAccountText = text;
      if (index <= 0 || index > int(subAccounts_.size())) filters_.subAccountId.reset();
      else filters_.subAccountId = subAccounts_[std::size_t(index - 1)].id;
      break;
    case KindList:
      filters_.ioKind = index > 0 && index < lists_.ioKinds.size() ? index : 0;
      filters_.ioKindText = text;
      break;
    default: return;
  }
  if (!filling_) emit changed();
}

}  // namespace kotori::books::gui
