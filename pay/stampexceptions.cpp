#include "pay/stampexceptions.h"

#include "files/stamprules.h"
#include "pay/openshift.h"

#include <QTime>

namespace kotori::pay {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr int kListedLines = 20;

const std::array<files::StampKind, 4> kKinds = {files::StampKind::ClockIn, files::StampKind::GoOut,
                                                files::StampKind::BackIn, files::StampKind::ClockOut};

}  // namespace

QString MissingStamps::captions() const {
  QStringList names;
  for (int k = 0; k < 4; ++k)
    if (missing[at(k)]) names << files::stampCaption(kKinds[at(k)]);
  return names.join(QStringLiteral("・"));
}

QString MissingStamps::markText() const {
  if (!any()) return {};
  return exceptionTexts::kMark + QLatin1Char('(') + captions() + QLatin1Char(')');
}

QString MissingStamps::stampText(int stamp) const {
  if (stamp < 0 || stamp > 3 || !missing[at(stamp)]) return {};
  return files::stampCaption(kKinds[at(stamp)]) + exceptionTexts::kNoStamp;
}

QString MissingStamps::cellText(int cell) const {
  if (cell < 0 || cell > 7 || !missing[at(cell / 2)]) return {};
  return cell % 2 == 0 ? files::stampCaption(kKinds[at(cell / 2)]) : exceptionTexts::kNoStamp;
}

MissingStamps missingStamps(const DayStamps& stamps, const QDate& day, const QDateTime& now) {
  MissingStamps m;
  const bool in = stamps[ClockIn].holdsTime();
  const bool goOut = stamps[GoOut].holdsTime();
  const bool backIn = stamps[BackIn].holdsTime();
  const bool out = stamps[ClockOut].holdsTime();
  // A shift still running at now has no clock-out yet, nor a back-in while
  // its outing goes on; one that ended without them lacks them.
  const ShiftState shift = stampsUpToNow(stamps, day, now).state;
  m.missing[BackIn] = goOut && !backIn && shift != ShiftState::OnOuting;
  m.missing[GoOut] = backIn && !goOut;
  m.missing[ClockIn] = out && !in;
  // The day has ended once its date is past and no shift of it runs on
  // past midnight; without a present moment every day has.
  const bool ended = !now.isValid() || (day < now.date() && shift == ShiftState::Closed);
  m.missing[ClockOut] = in && !out && ended;
  return m;
}

std::vector<StampException> periodExceptions(const std::vector<PeriodDay>& days, const QDateTime& now) {
  std::vector<StampException> out;
  for (const PeriodDay& d : days) {
    const MissingStamps m = missingStamps(d.stamped, d.date, now);
    if (m.any()) out.push_back({d.date, m});
  }
  return out;
}

std::vector<StampException> cellExceptions(const std::vector<std::array<std::int16_t, 8>>& cells,
                                           const std::vector<PeriodColumn>& columns, const QDateTime& now) {
  std::vector<StampException> out;
  for (std::size_t c = 0; c < cells.size() && c < columns.size(); ++c) {
    DayStamps s;
    for (int k = 0; k < 4; ++k) s[at(k)] = Stamp{cells[c][at(2 * k)], cells[c][at(2 * k + 1)], {}};
    const QDate date = columns[c].date();
    const MissingStamps m = missingStamps(s, date, now);
    if (m.any()) out.push_back({date, m});
  }
  return out;
}

QStringList exceptionLines(const std::vector<NamedExceptions>& employees) {
  QStringList lines;
  const QString gap = QStringLiteral("　");
  for (const NamedExceptions& e : employees)
    for (const StampException& d : e.days)
      lines << e.name + gap + QStringLiteral("%1月%2日").arg(d.day.month()).arg(d.day.day()) + gap +
                   d.missing.captions() + QStringLiteral("の打刻なし");
  return lines;
}

bool goOnDespiteExceptions(const std::vector<NamedExceptions>& employees, ui::Dialogs& dialogs) {
  QStringList lines = exceptionLines(employees);
  if (lines.isEmpty()) return true;
  const auto count = lines.size();
  if (count > kListedLines) {
    lines = lines.mid(0, kListedLines);
    lines << QStringLiteral("ほか %1 日").arg(count - kListedLines);
  }
  const QString text = exceptionTexts::kQuestionHead + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')) +
                       QStringLiteral("\n\n") + exceptionTexts::kQuestionTail;
  using D = ui::Dialogs;
  return dialogs.message(text, exceptionTexts::kQuestionTitle, D::Buttons::YesNo, D::Icon::Warning, 1) ==
         D::Answer::Yes;
}

QDateTime nowOn(const QDate& today) {
  const QDateTime now = QDateTime::currentDateTime();
  return today.isValid() ? QDateTime(today, now.time()) : now;
}

}  // namespace kotori::pay
