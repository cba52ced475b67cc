/*
 * Puts the days of a data file, either a card's JSON or Timewarrior intervals, into a card file.
 * The data is first turned into DataDays, in which each day is a date with a function that fills
 * it. RunImport then gives RunCardWrite an edit that takes the card already there or makes one,
 * finds each date on it, runs the fill and calculates the card. Notes are gathered on the way and
 * written once the card is saved. A day left out for its date makes the exit status kRefused,
 * though the other days are saved.
 */
#include "timeclock/import_command.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/text.h"
#include "core/time_arithmetic.h"
#include "core/typed_time.h"
#include "host/cp437.h"
#include "host/dos_files.h"
#include "host/local_time.h"
#include "host/text.h"
#include "timecard/day_name.h"
#include "timecard/period_card.h"
#include "timeclock/card_write.h"
#include "timeclock/command_failure.h"
#include "timeclock/punch.h"
#include "timeclock/tracked_days.h"

namespace timeclock {

namespace {

using card_export::ImportedData;
using card_export::ImportSource;

// A data file larger than this is no export of one employee's time.
constexpr std::size_t kDataFileLimit = std::size_t{64} << 20;

std::int32_t DayNumberOf(const core::CalendarDate& date) {
  return core::DayNumber(date.month, date.day, date.year);
}

std::string DateText(const core::CalendarDate& date) {
  return core::FormatDate(date.month, date.day, date.year);
}

// The card's day (1 to 14) of the date; 0 when it has none.
int DayOfDate(const timecard::Sheet& sheet, const core::CalendarDate& date) {
  // Dates are compared as text, so a day matches only when the card spells its date as FormatDate
  // does; blanks around it do not matter.
  const std::string text = DateText(date);
  for (int d = 1; d <= timecard::kDayCount; ++d) {
    if (host::TrimBlanks(timecard::DayDate(sheet, d)) == text) return d;
  }
  return 0;
}

// The Friday of the Sunday-to-Saturday week that holds the day: a day
// number, a multiple of 7.
std::int32_t FridayOfWeek(std::int32_t day) {
  // In C++ the remainder of a negative number is negative or zero, hence the second step: for day
  // -3 it is -3, then 4 after adding 7.
  const std::int32_t afterFriday = ((day % 7) + 7) % 7;  // 0 Friday, 1 Saturday, 2 Sunday ...
  // Saturday belongs to the week of the Friday before it, and the other days go forward. Friday
  // 700 stays, Saturday 701 goes back to 700, and Sunday 702 goes on to 702 + 7 - 2 = 707.
  return afterFriday <= 1 ? day - afterFriday : day + 7 - afterFriday;
}

// A text of the JSON padded to the width the program gives it; the JSON
// trims the blanks.
std::string CardText(const std::string& utf8, std::size_t width) {
  // The width is measured after the conversion, because one letter may take several bytes in
  // UTF-8. A text longer than the width is not cut here.
  std::string text = host::cp437::WithUtf8Shown(utf8);
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// A clock time as the worksheet reads it typed: a midnight arrival is 0:00,
// a midnight leaving 24:00.
std::string ClockSlot(const std::string& clock, int slot) {
  // An empty clock leaves the slot empty. Otherwise the slot's column goes along with the text,
  // since the same midnight reads differently for an arrival and a leaving.
  if (clock.empty()) return "";
  return core::ReadTypedTime(clock, timecard::ColumnOf(slot)).clock;
}

// One day of the data: its date and what it does to the card's day.
struct DataDay {
  core::CalendarDate date;
  std::function<std::string(timecard::Sheet& sheet, int day)> fill;  // gives a note, or ""
};

// The common form of both sources, which lets RunImport treat them alike. The Friday, the employee
// and the department matter only when a card has to be made; a card already there keeps its own.
struct DataDays {
  std::int32_t friday = 0;  // of a card made for them
  std::string employee;     // of a card made from the card's JSON
  std::string department;
  std::vector<DataDay> days;
  std::string notes;     // what the data held that no day takes
  bool leftOut = false;  // days of the data that no card can hold
};

// A day of the card's JSON, as the card held it.
std::string FillFromCardJson(const card_export::ImportedDay& day, timecard::Sheet& sheet, int d) {
  auto& slots = sheet.slots;
  // Midnight is rewritten for the arrival and the lunch-out slots only; the other two clocks are
  // stored as the JSON gives them.
  const auto start = [](const std::string& clock) {
    return clock == "00:00" ? std::string(core::kMidnightStart) : clock;
  };
  slots[timecard::TimeIn(d)] = start(day.in);
  slots[timecard::LunchOut(d)] = start(day.lunchOut);
  slots[timecard::LunchIn(d)] = day.lunchIn;
  slots[timecard::TimeOut(d)] = day.out;
  for (std::size_t i = 0; i < day.hours.size(); ++i) {
    // The day's hour slots follow one another from Regular(d), so hours[i] lands i slots further
    // on.
    slots[static_cast<std::size_t>(timecard::Regular(d)) + i] = day.hours[i];
  }
  sheet.manualRegular[static_cast<std::size_t>(d)] = day.regularTypedByHand;
  return "";
}

// A tracked day: its clock times, and on a day of more gaps than its one
// lunch its hours typed by hand as the sum of its intervals, with a note.
std::string FillFromTracked(const TrackedDay& tracked, const timecard::OvertimeRules& rules,
                            const std::string& dataFile, timecard::Sheet& sheet, int d) {
  auto& slots = sheet.slots;
  for (const auto& [slot, clock] : {std::pair{timecard::TimeIn(d), &tracked.in},
                                    {timecard::LunchOut(d), &tracked.lunchOut},
                                    {timecard::LunchIn(d), &tracked.lunchIn},
                                    {timecard::TimeOut(d), &tracked.out}}) {
    slots[static_cast<std::size_t>(slot)] = ClockSlot(*clock, slot);
  }
  const auto at = static_cast<std::size_t>(d);
  // One gap at most fits the card's four clock times, so no typed hours are needed. Clearing the
  // mark matters on a card already there, where the day may have been typed by hand before.
  if (tracked.gaps <= 1) {
    sheet.manualRegular[at] = false;
    return "";
  }
  // The four clock times can show only one gap, so hours figured from them would count the other
  // gaps as work. The time really worked is split instead, and the mark says that the regular
  // hours are typed. Three intervals have two gaps, hence the gaps + 1 in the note.
  const timecard::DailySplit split = timecard::SplitDay(tracked.worked, rules);
  sheet.manualRegular[at] = true;
  slots[timecard::Regular(d)] = core::MinutesToClock(split.regular);
  slots[timecard::Overtime(d)] = core::MinutesToClock(split.overtime);
  return "hrslat: " + dataFile + ": " + ShortDayName(sheet, d) + " has " +
         std::to_string(tracked.gaps + 1) +
         " intervals, more gaps than its one lunch: its regular hours are typed by hand as their "
         "sum, " +
         core::MinutesToClock(split.regular) +
         (split.overtime > 0 ? " and " + core::MinutesToClock(split.overtime) + " overtime"
                             : std::string()) +
         "\n";
}

DataDays CardJsonDays(const card_export::ImportedCard& card) {
  DataDays data;
  data.friday = DayNumberOf(card.friday);
  data.employee = CardText(card.employee, config::kNameWidth);
  data.department = CardText(card.department, config::kDepartmentWidth);
  for (const card_export::ImportedDay& day : card.days) {
    // Each fill carries its own copy of the day, as it runs only later, inside RunCardWrite.
    data.days.push_back({day.date, [day](timecard::Sheet& sheet, int d) {
                           return FillFromCardJson(day, sheet, d);
                         }});
  }
  return data;
}

DataDays TimewarriorDays(const std::vector<card_export::TrackedInterval>& intervals,
                         const ImportRequest& request) {
  DataDays data;
  std::vector<card_export::TrackedInterval> finished;
  for (const card_export::TrackedInterval& interval : intervals) {
    // An interval without an end still runs, so its length is not known. It is noted but does not
    // set leftOut, so by itself it does not change the exit status of an import that saves a card.
    if (interval.end) {
      finished.push_back(interval);
      continue;
    }
    const host::Moment begun = host::LocalMomentOf(interval.start);
    data.notes += "hrslat: " + request.dataFile + ": the interval begun " +
                  core::IsoDate({begun.date.year, begun.date.month, begun.date.day}) + " " +
                  core::MinutesToClock(begun.time.hour * 60 + begun.time.minute) +
                  " still runs; left out\n";
  }
  const timecard::OvertimeRules rules = timecard::RulesOf(request.settings);
  for (const TrackedDay& tracked : TrackedDays(finished, request.gapSeconds)) {
    // The year must survive being cut to two digits. 1969 gives 69, which FullYear reads as 2069,
    // so the day is left out rather than filed under the wrong century.
    if (core::FullYear(tracked.date.year % 100) != tracked.date.year) {
      data.notes += "hrslat: " + request.dataFile + ": " + core::IsoDate(tracked.date) +
                    " is outside the years a card holds, 1970 to 2069; left out\n";
      data.leftOut = true;
      continue;
    }
    // Keeps the Friday of the latest week, in whatever order the days come. A card made for the
    // data is placed by it, and days too early for that card are left out in RunImport.
    data.friday = std::max(data.friday, FridayOfWeek(DayNumberOf(tracked.date)));
    data.days.push_back({tracked.date, [tracked, rules, dataFile = request.dataFile](
                                           timecard::Sheet& sheet, int d) {
                           return FillFromTracked(tracked, rules, dataFile, sheet, d);
                         }});
  }
  return data;
}

}  // namespace

int RunImport(const ImportRequest& request, host::Clock& clock,
              const host::Environment& environment) {
  const std::string& dataName = request.dataFile;
  std::string bytes;
  try {
    // The data is read and turned into days before RunCardWrite takes the card's lock, so a bad
    // data file is refused without the card being opened.
    bytes = host::dos_files::ReadFileNamedExactly(dataName, kDataFileLimit);
  } catch (const host::Failure& failure) {
    return Refuse(dataName + ": cannot be read: " + Reason(failure, dataName));
  }
  std::string why;
  const std::optional<ImportedData> data =
      card_export::ReadImportedData(bytes, request.source, why);
  if (!data) return Refuse(dataName + ": " + why + "; nothing imported");
  // The source that the reader reports, not the one requested, decides which member of the data is
  // used.
  const DataDays days = data->source == ImportSource::kCard
                            ? CardJsonDays(data->card)
                            : TimewarriorDays(data->intervals, request);
  if (days.days.empty()) {
    // The notes are written here because RunCardWrite, which writes them otherwise, is not
    // reached.
    host::dos_files::WriteStandardError(days.notes);
    return Refuse(dataName + ": holds no day that is over; nothing imported");
  }
  // With kIfThere the edit gets no card when the name reaches no file, and then makes one. A file
  // that is there but does not decode is refused before the edit runs.
  const CardWrite write{request.cardFile,   request.mailboxName, request.configDir,
                        CardRead::kIfThere, "nothing imported",  "the card is saved"};
  return RunCardWrite(
      write, clock, environment, [&](std::optional<cardfile::Card> read) -> CardEdit {
        cardfile::Card card;
        if (read) {
          card = std::move(*read);
        } else {
          // A copy, so that blanking the four default times leaves the request as it was.
          config::Settings times = request.settings;
          if (request.empty) {
            times.defaultIn = times.defaultLunchOut = times.defaultLunchIn = times.defaultOut = "";
          }
          // Timewarrior days bring no name or department, so these come from the settings and are
          // fitted to their widths here. Those from a card's JSON were already padded by CardText.
          const bool fromSettings = data->source == ImportSource::kTimewarrior;
          card.employeeName =
              fromSettings ? core::FitWidth(request.settings.employeeName, config::kNameWidth)
                           : days.employee;
          card.department =
              fromSettings ? core::FitWidth(request.settings.department, config::kDepartmentWidth)
                           : days.department;
          timecard::FillPeriodCard(card.sheet, days.friday, times);
        }
        std::string notes = days.notes;
        int status = days.leftOut ? kRefused : 0;
        int imported = 0;
        for (const DataDay& day : days.days) {
          const int d = DayOfDate(card.sheet, day.date);
          // A date the card lacks is noted and skipped, and the days that fit are still filled and
          // saved.
          if (d == 0) {
            notes +=
                "hrslat: " + dataName + ": " + core::IsoDate(day.date) +
                " is outside the card's period, " +
                std::string(host::TrimBlanks(timecard::DayDate(card.sheet, 1))) + " to " +
                std::string(host::TrimBlanks(timecard::DayDate(card.sheet, timecard::kDayCount))) +
                "; left out\n";
            status = kRefused;
            continue;
          }
          notes += day.fill(card.sheet, d);
          ++imported;
        }
        // The card is calculated once, after all the fills. If a day comes to more than 24 hours
        // no card is returned, so neither the filled days nor their notes go any further.
        Figured figured = FigureOrRefuse(card.sheet, timecard::RulesOf(request.settings));
        if (!figured.figures) return {std::nullopt, figured.refusal + "; nothing imported"};
        // The line is put together before the calculated sheet is moved out of `figured`.
        const std::string line = std::to_string(imported) + (imported == 1 ? " day" : " days") +
                                 " imported; card " + CardTotal(*figured.figures) + "\n";
        card.sheet = std::move(figured.figures->card);
        return {.card = std::move(card), .line = line, .notes = notes, .status = status};
      });
}

}  // namespace timeclock
