/*
 * Writes a CardData as indented JSON. The ordered type keeps keys in the order they are assigned,
 * so the order of the statements in CardJson is the order in the output. Days and totals share
 * AddHours, which gives their amounts the same keys.
 */
#include "export/card_json.h"

#include <nlohmann/json.hpp>

namespace card_export {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFormatName = "hrslat-card";
constexpr int kFormatVersion = 1;

// Paired with kHourNames by index. A name added there without a key here still compiles but leaves
// a null pointer, which AddHours would turn into a string.
constexpr std::array<const char*, kHourNames.size()> kHourKeys = {
    "regular", "overtime", "vacation", "sick", "holiday", "dayTotal"};

// Nothing is null, never an empty text.
Json TextOrNull(const std::string& text) { return text.empty() ? Json() : Json(text); }

// Each amount three ways: hh:mm text, whole minutes, decimal hours.
void AddHours(Json& object, const CardRow& row) {
  for (std::size_t i = 0; i < kHourKeys.size(); ++i) {
    const Amount& amount = row.hours[i];
    const std::string key = kHourKeys[i];
    object[key] = TextOrNull(amount.Clock());
    object[key + "Minutes"] = amount.minutes ? Json(*amount.minutes) : Json();
    // Centihours has a value whenever minutes has one. For 484 minutes the three entries are
    // "08:04", 484 and 8.07.
    object[key + "Hours"] =
        amount.minutes ? Json(static_cast<double>(*amount.Centihours()) / 100) : Json();
  }
}

}  // namespace

std::string CardJson(const CardData& card) {
  Json json;
  json["format"] = kFormatName;
  json["version"] = kFormatVersion;
  json["employee"] = card.employee;
  json["department"] = card.department;
  json["periodFirstDay"] = TextOrNull(card.periodFirstDay);
  json["periodLastDay"] = TextOrNull(card.periodLastDay);
  json["periodFriday"] = TextOrNull(card.periodFriday);
  // Starts as an array, so a card without days would give [] and not null.
  Json days = Json::array();
  for (const CardRow& row : card.days) {
    Json day;
    day["date"] = TextOrNull(row.date);
    day["weekday"] = row.weekday;
    day["timeIn"] = TextOrNull(row.in);
    day["lunchOut"] = TextOrNull(row.lunchOut);
    day["lunchIn"] = TextOrNull(row.lunchIn);
    day["timeOut"] = TextOrNull(row.out);
    day["outDate"] = TextOrNull(row.outDate);
    day["timeInAt"] = TextOrNull(row.inAt);
    day["lunchOutAt"] = TextOrNull(row.lunchOutAt);
    day["lunchInAt"] = TextOrNull(row.lunchInAt);
    day["timeOutAt"] = TextOrNull(row.outAt);
    day["regularTypedByHand"] = row.manualRegular;
    AddHours(day, row);
    days.push_back(std::move(day));
  }
  json["days"] = std::move(days);
  Json totals = Json::object();
  AddHours(totals, card.totals);
  json["totals"] = std::move(totals);
  // dump throws on text that is not valid UTF-8, so the card's texts must be converted before they
  // get here.
  return json.dump(2) + "\n";
}

}  // namespace card_export
