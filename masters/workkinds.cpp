/*
 * Adds entries to the employment-form and work-kind lists and turns a kind's clock times into
 * working minutes and text. Both insert functions run all their checks before touching the list
 * and answer through the outcome: ok with a position, a message, or neither when an empty name is
 * passed over. The time functions keep no state, and their text takes the minutes they return.
 */
#include "masters/workkinds.h"

#include "files/idcounters.h"
#include "files/vbformat.h"

namespace kotori::masters {

namespace {

// The member pointer lets one loop serve both entry types. The match is exact, so names differing
// only in case or character width count as different.
template <class List, class Entry>
bool hasName(const List& entries, const QString& name, QString Entry::*member) {
  for (const Entry& e : entries)
    if (e.*member == name) return true;
  return false;
}

}  // namespace

QString firstCharacter(const QString& name) {
  if (name.isEmpty()) return {};
  // A character outside the basic plane takes two UTF-16 units.
  const int units = name.size() > 1 && name.at(0).isHighSurrogate() && name.at(1).isLowSurrogate() ? 2 : 1;
  // A high surrogate without its partner is cut as a single unit.
  return name.left(units);
}

ui::InsertOutcome insertEmploymentForm(files::EmploymentFormList& list, const QString& name, int selected,
                                   std::int32_t& kindCounter, std::int32_t largestKindId) {
  ui::InsertOutcome out;
  if (static_cast<int>(list.forms.size()) >= files::kEmploymentFormWindowLimit) {
    out.message = ui::listFullMessage();
    return out;
  }
  if (name.isEmpty()) return out;
  if (hasName(list.forms, name, &files::EmploymentForm::name)) {
    out.message = ui::duplicateNameMessage();
    return out;
  }
  // The ID is drawn after the other checks, so a refused name never reaches the shared counter.
  const auto id = files::allotKindId(kindCounter, largestKindId);
  if (!id) {
    out.message = ui::listFullMessage();
    return out;
  }
  out.position = ui::insertPosition(selected, static_cast<int>(list.forms.size()));
  list.forms.insert(list.forms.begin() + out.position, files::EmploymentForm{*id, name, firstCharacter(name)});
  out.ok = true;
  return out;
}

ui::InsertOutcome insertWorkKind(files::WorkKindList& list, const QString& name, int selected,
                             std::int32_t& kindCounter, std::int32_t largestKindId) {
  ui::InsertOutcome out;
  if (name.isEmpty()) return out;
  if (hasName(list.kinds, name, &files::WorkKind::name)) {
    out.message = ui::duplicateNameMessage();
    return out;
  }
  // The name is checked before the capacity here, so a duplicate in a full list is reported as a
  // duplicate; insertEmploymentForm reports the full list first.
  if (static_cast<int>(list.kinds.size()) >= files::kWorkKindCapacity) {
    out.message = ui::listFullMessage();
    return out;
  }
  const auto id = files::allotKindId(kindCounter, largestKindId);
  if (!id) {
    out.message = ui::listFullMessage();
    return out;
  }
  out.position = ui::insertPosition(selected, static_cast<int>(list.kinds.size()));
  files::WorkKind kind;
  kind.id = *id;
  kind.name = name;
  kind.abbrev = firstCharacter(name);
  list.kinds.insert(list.kinds.begin() + out.position, kind);
  out.ok = true;
  return out;
}

int standardMinutes(const std::array<std::int16_t, files::kWorkKindTimeCount>& t) {
  auto at = [&t](int hour, int minute) { return t[static_cast<std::size_t>(hour)] * 60 + t[static_cast<std::size_t>(minute)]; };
  const int in = at(files::kClockInHour, files::kClockInMinute);
  const int out = at(files::kGoOutHour, files::kGoOutMinute);
  const int back = at(files::kBackInHour, files::kBackInMinute);
  const int end = at(files::kClockOutHour, files::kClockOutMinute);
  int first = 0, second = 0;
  if (out == back) {
    first = end - in;
  } else {
    first = out - in;
    second = end - back;
  }
  // Each stretch wraps by itself: 22:00 to 6:00 is 360 - 1320 = -960, plus 1440 gives 480 minutes.
  // Equal start and end stay 0, not 24 hours.
  if (first < 0) first += 24 * 60;
  if (second < 0) second += 24 * 60;
  return first + second;
}

int standardMinutes(const files::WorkKind& kind) { return standardMinutes(kind.times); }

QString standardHoursText(int minutes) { return Format(minutes / 60.0, QStringLiteral("###.##"), FigureUse::Screen); }

}  // namespace kotori::masters
