#pragma once
// Employment forms and work kinds: new entries, and the standard hours of a
// work kind.
#include "files/employmentforms.h"
#include "files/workkinds.h"
#include "ui/listinsert.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kotori::masters {

// The abbreviation a new form or kind gets: the first character of its name.
QString firstCharacter(const QString& name);

// Inserts a new employment form before the selected entry (or at the end).
// Refused, in this order: when the department already has 50 forms (whatever
// the name), and when a form has exactly this name. The new form gets the
// first character of its name as abbreviation and the next ID of
// KindIdCounter by the plain rule; `largestKindId` is the largest form or
// work-kind ID over all departments, as both lists share the counter.
ui::InsertOutcome insertEmploymentForm(files::EmploymentFormList& list, const QString& name, int selected,
                                   std::int32_t& kindCounter, std::int32_t largestKindId);

// Inserts a new work kind the same way, with all times 0. The form editor's
// limit of 50 does not apply; the list holds at most 2001 kinds.
ui::InsertOutcome insertWorkKind(files::WorkKindList& list, const QString& name, int selected,
                             std::int32_t& kindCounter, std::int32_t largestKindId);

// The standard working time of a kind in minutes. When the go-out time
// equals the back-in time the kind is one stretch from clock-in to
// clock-out; otherwise two, clock-in to go-out and back-in to clock-out. A
// stretch whose end lies before its start runs past midnight.
int standardMinutes(const std::array<std::int16_t, files::kWorkKindTimeCount>& times);
int standardMinutes(const files::WorkKind& kind);

// Standard hours as the work-kind window shows them, "###.##": 8 h is "8.",
// 8 h 30 min "8.5", 7 h 20 min "7.33", 30 min ".5", nothing ".".
QString standardHoursText(int minutes);

}  // namespace kotori::masters
