#include "export/card_json.h"

#include <nlohmann/json.hpp>

namespace card_export {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<const char*, kHourNames.size()> kHourKeys = {
    "regular", "overtime", "vacation", "sick", "holiday", "dayTotal"};

// An amount as hh:mm text and as a number of hours.
void AddHours(Json& object, const CardRow& row) {
  for (std::size_t i = 0; i < kHourKeys.size(); ++i) {
    object[kHourKeys[i]] = row.hours[i].clock;
    object[std::string(kHourKeys[i]) + "Hours"] =
        static_cast<double>(row.hours[i].centihours) / 100;
  }
}

}  // namespace

std::string CardJson(const CardData& card) {
  Json json;
  json["employee"] = card.employee;
  json["department"] = card.department;
  json["periodEnd"] = card.periodEnd;
  Json days = Json::array();
  for (const CardRow& row : card.days) {
    Json day;
    day["date"] = row.date;
    day["weekday"] = row.weekday;
    day["in"] = row.in;
    day["lunchOut"] = row.lunchOut;
    day["lunchIn"] = row.lunchIn;
    day["out"] = row.out;
    AddHours(day, row);
    days.push_back(std::move(day));
  }
  json["days"] = std::move(days);
  Json totals = Json::object();
  AddHours(totals, card.totals);
  json["totals"] = std::move(totals);
  return json.dump(2) + "\n";
}

}  // namespace card_export
