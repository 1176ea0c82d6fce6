#pragma once
// A box where a text bound for the salary transfer file is typed (the
// department's company kana name, an employee's account holder): when the
// cursor leaves it holding a text the transfer file would refuse, the
// transfer file's own message says why and the cursor goes back into the
// box with its text selected, so the name is put right where it is typed,
// not months later at the transfer run.
#include "ui/dialogs.h"

#include <QString>

#include <functional>

class QLineEdit;

namespace kotori::masters {

using ZenginProblem = std::function<QString(const QString& text)>;

// Watches box for as long as it lives; problem gives the transfer file's
// refusal of a text (empty: accepted).
void checkZenginTextOnLeaving(QLineEdit* box, ZenginProblem problem, ui::Dialogs& dialogs);

}  // namespace kotori::masters
