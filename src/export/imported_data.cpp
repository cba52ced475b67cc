/*
 * Reads an import's bytes, which hold either one card or a list of tracked intervals, into plain
 * structures. ReadImportedData parses the JSON, settles the source and hands over to CardOf or
 * IntervalsOf; both refuse the whole input at the first entry that does not fit, so a caller gets
 * complete data or none. Interval times become seconds since 1970, while a card's clock and hour
 * texts are passed on as read.
 */
#include "export/imported_data.h"

#include <nlohmann/json.hpp>

#include "host/text.h"

namespace card_export {

namespace {

using Json = nlohmann::json;

// Both the word that names the source and the value of "format" in a card's JSON.
constexpr std::string_view kCardSource = "hrslat-card";
constexpr std::string_view kTimewarriorSource = "timewarrior";
// In the order of ImportedDay::hours, which is filled by index.
constexpr std::array<const char*, 5> kHourKeys = {"regular", "overtime", "vacation", "sick",
                                                  "holiday"};

// A JSON text, "" for null or a missing key; anything else is no card.
std::optional<std::string> TextOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::string();
  if (!found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// Gives -1 when a character is no digit, and 0 for an empty text. Callers check the length first
// and pass at most four characters, so the value fits an int.
int Digits(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (!host::IsDigit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A day's ISO date: of any year, as the first days of a period whose Friday
// is early in 1970 lie in 1969.
std::optional<core::CalendarDate> DayDateOf(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const core::CalendarDate date{Digits(text.substr(0, 4)), Digits(text.substr(5, 2)),
                                Digits(text.substr(8, 2))};
  // A part with other characters than digits arrives as -1 and fails here.
  if (date.year < 0 || date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
  // The ranges above let days past a month's end through, so the date written back must equal the
  // text.
  if (core::IsoDate(core::AddDays(date, 0)) != text) return std::nullopt;  // 2026-02-30
  return date;
}

bool IsCardJson(const Json& json) {
  // The key is looked for first, since reading a missing one from a const object is undefined.
  return json.is_object() && json.contains("format") && json["format"] == kCardSource;
}

std::optional<ImportedCard> CardOf(const Json& json) {
  ImportedCard card;
  const std::optional<std::string> employee = TextOf(json, "employee");
  const std::optional<std::string> department = TextOf(json, "department");
  const std::optional<std::string> friday = TextOf(json, "periodFriday");
  if (!employee || !department || !friday) return std::nullopt;
  const std::optional<core::CalendarDate> fridayDate = core::ReadIsoDate(*friday);
  if (!fridayDate || !core::IsFriday(*fridayDate) || !json.contains("days") ||
      !json["days"].is_array()) {
    return std::nullopt;
  }
  card.employee = *employee;
  card.department = *department;
  card.friday = *fridayDate;
  for (const Json& entry : json["days"]) {
    if (!entry.is_object()) return std::nullopt;
    ImportedDay day;
    const std::optional<std::string> date = TextOf(entry, "date");
    const std::optional<core::CalendarDate> dayDate = date ? DayDateOf(*date) : std::nullopt;
    if (!dayDate) return std::nullopt;
    day.date = *dayDate;
    // Paired with clockKeys by position, so the two arrays must keep the same order.
    std::array<std::string*, 4> clocks = {&day.in, &day.lunchOut, &day.lunchIn, &day.out};
    std::array<const char*, 4> clockKeys = {"timeIn", "lunchOut", "lunchIn", "timeOut"};
    for (std::size_t i = 0; i < clocks.size(); ++i) {
      const std::optional<std::string> text = TextOf(entry, clockKeys[i]);
      if (!text) return std::nullopt;
      *clocks[i] = *text;
    }
    for (std::size_t i = 0; i < kHourKeys.size(); ++i) {
      const std::optional<std::string> text = TextOf(entry, kHourKeys[i]);
      if (!text) return std::nullopt;
      day.hours[i] = *text;
    }
    // Unlike the texts, a flag that is missing or of another type counts as false and does not
    // refuse the card.
    const auto typed = entry.find("regularTypedByHand");
    day.regularTypedByHand = typed != entry.end() && typed->is_boolean() && typed->get<bool>();
    card.days.push_back(std::move(day));
  }
  return card;
}

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar.
long long DaysFromCivil(int year, int month, int day) {
  // Counts years from March, which puts the leap day last; January and February belong to the year
  // before.
  year -= month <= 2 ? 1 : 0;
  // Rounds down for negative years too: year -1 gives era -1, where plain division would give 0.
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  // Days since 1 March: for April, (153 * 1 + 2) / 5 gives the 31 days of March.
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years have 146097 days. For 1970-01-01 the era is 4 and the day in it 135080; 584388 +
  // 135080 = 719468, so the result is 0.
  return static_cast<long long>(era) * 146097 + dayOfEra - 719468;
}

// Timewarrior's 20261214T070000Z as seconds since 1970 UTC.
std::optional<long long> SecondsOf(const std::string& text) {
  if (text.size() != 16 || text[8] != 'T' || text[15] != 'Z') return std::nullopt;
  const int year = Digits(text.substr(0, 4));
  const int month = Digits(text.substr(4, 2));
  const int day = Digits(text.substr(6, 2));
  const int hour = Digits(text.substr(9, 2));
  const int minute = Digits(text.substr(11, 2));
  const int second = Digits(text.substr(13, 2));
  // Second 60 is a leap second and counts as second 0 of the next minute.
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 60) {
    return std::nullopt;
  }
  return ((DaysFromCivil(year, month, day) * 24 + hour) * 60 + minute) * 60 + second;
}

// An empty array gives an empty list, not a refusal.
std::optional<std::vector<TrackedInterval>> IntervalsOf(const Json& json) {
  if (!json.is_array()) return std::nullopt;
  std::vector<TrackedInterval> intervals;
  for (const Json& entry : json) {
    if (!entry.is_object()) return std::nullopt;
    const std::optional<std::string> start = TextOf(entry, "start");
    const std::optional<std::string> end = TextOf(entry, "end");
    if (!start || !end) return std::nullopt;
    TrackedInterval interval;
    const std::optional<long long> startSeconds = SecondsOf(*start);
    if (!startSeconds) return std::nullopt;
    interval.start = *startSeconds;
    // A missing, null or empty end leaves the interval running; an end that is there but
    // unreadable refuses the input.
    if (!end->empty()) {
      interval.end = SecondsOf(*end);
      if (!interval.end) return std::nullopt;
    }
    intervals.push_back(interval);
  }
  return intervals;
}

}  // namespace

std::optional<ImportSource> ImportSourceNamed(std::string_view word) {
  if (word == kCardSource) return ImportSource::kCard;
  if (word == kTimewarriorSource) return ImportSource::kTimewarrior;
  return std::nullopt;
}

std::optional<ImportedData> ReadImportedData(std::string_view bytes,
                                             std::optional<ImportSource> named, std::string& why) {
  // The last argument turns exceptions off, so broken input comes back as a discarded value.
  const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (json.is_discarded()) {
    why = "is no JSON";
    return std::nullopt;
  }
  // With no source named, whatever lacks the card's mark is tried as Timewarrior's, which is why
  // the refusal below then speaks of both.
  const ImportSource source =
      named ? *named : (IsCardJson(json) ? ImportSource::kCard : ImportSource::kTimewarrior);
  ImportedData data;
  data.source = source;
  if (source == ImportSource::kCard) {
    // The mark is tested here too, because a named source skips the test above.
    std::optional<ImportedCard> card = IsCardJson(json) ? CardOf(json) : std::nullopt;
    if (!card) {
      why = "is no card's JSON (\"format\": \"hrslat-card\", as --export writes it)";
      return std::nullopt;
    }
    data.card = std::move(*card);
    return data;
  }
  std::optional<std::vector<TrackedInterval>> intervals = IntervalsOf(json);
  if (!intervals) {
    why = named ? "is no export of Timewarrior's (timew export)"
                : "is neither a card's JSON (\"format\": \"hrslat-card\") nor an export of "
                  "Timewarrior's (timew export)";
    return std::nullopt;
  }
  data.intervals = std::move(*intervals);
  return data;
}

}  // namespace card_export
