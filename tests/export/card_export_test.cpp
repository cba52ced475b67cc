#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "export/card_csv.h"
#include "export/card_data.h"
#include "export/card_json.h"
#include "print/sample_cards.h"

namespace {

using card_export::CardCsv;
using card_export::CardDataOf;
using card_export::CardJson;

const std::string kName = "No Name?" + std::string(15, ' ');
const std::string kDepartment = "No Department!" + std::string(7, ' ');

// A file in tests/export/golden, checked by hand against the card.
std::string Golden(const std::string& name) {
  std::ifstream in(std::string(HRSLAT_SOURCE_DIR) + "/tests/export/golden/" + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CardExport, TheCalculatedCardGivesTheGoldenCsvAndJson) {
  const card_export::CardData card =
      CardDataOf(kName, kDepartment, testing_support::CalculatedCard());
  EXPECT_EQ(CardCsv(card), Golden("calculated_card.csv"));
  EXPECT_EQ(CardJson(card), Golden("calculated_card.json"));
}

TEST(CardExport, HoursAreInTheCardsArithmeticInBothForms) {
  timecard::Sheet sheet = testing_support::CalculatedCard();
  sheet.slots[timecard::Overtime(2)] = "08:20";
  sheet.slots[timecard::Vacation(2)] = "104:15";
  sheet.slots[timecard::Sick(2)] = "";
  sheet.slots[timecard::Holiday(2)] = "  ";
  const card_export::CardRow day = CardDataOf(kName, kDepartment, sheet).days[1];
  EXPECT_EQ(day.hours[1].clock, "08:20");
  EXPECT_EQ(card_export::DecimalHours(day.hours[1].centihours), "8.33");
  EXPECT_EQ(day.hours[2].clock, "104:15");
  EXPECT_EQ(card_export::DecimalHours(day.hours[2].centihours), "104.25");
  for (const card_export::Hours& none : {day.hours[3], day.hours[4]}) {
    EXPECT_EQ(none.clock, "00:00");
    EXPECT_EQ(none.centihours, 0);
  }
  EXPECT_EQ(card_export::DecimalHours(5), "0.05");
}

// Code page 437 letters arrive as their UTF-8 selves; a control byte as the
// glyph the worksheet shows for it, never as a line end or a quote that
// could split a record.
TEST(CardExport, TheCardsTextsComeOutAsUtf8WithoutBreakingARecord) {
  timecard::Sheet sheet = testing_support::CalculatedCard();
  sheet.slots[timecard::TimeIn(2)] = "8,0\"0";
  sheet.slots[timecard::TimeOut(2)] = "17\r\n00";
  sheet.slots[timecard::kPeriodDate] =
      "\x1B"
      "19-Jan-90";
  const card_export::CardData card =
      CardDataOf(" \x82lan \"G\xE0rdner\", jr ", "Caf\x82\r\n", sheet);
  EXPECT_EQ(card.employee, "\xC3\xA9lan \"G\xCE\xB1rdner\", jr");
  EXPECT_EQ(card.department, "Caf\xC3\xA9\xE2\x99\xAA\xE2\x97\x99");
  EXPECT_EQ(card.periodEnd,
            "\xE2\x86\x90"
            "19-Jan-90");

  const std::string csv = CardCsv(card);
  const std::string monday = csv.substr(csv.find("08-Jan-90"));
  EXPECT_EQ(monday.substr(0, monday.find("\r\n")),
            "08-Jan-90,Monday,\"8,0\"\"0\",12:00,13:00,17\xE2\x99\xAA\xE2\x97\x99"
            "00,08:00,8.00,"
            "00:00,0.00,00:00,0.00,00:00,0.00,00:00,0.00,08:00,8.00");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 16) << "a header, 14 days and the totals";

  const nlohmann::json json = nlohmann::json::parse(CardJson(card));
  EXPECT_EQ(json["employee"], card.employee);
  EXPECT_EQ(json["department"], card.department);
  EXPECT_EQ(json["periodEnd"], card.periodEnd);
  EXPECT_EQ(json["days"][1]["in"], "8,0\"0");
  EXPECT_EQ(json["days"][1]["out"],
            "17\xE2\x99\xAA\xE2\x97\x99"
            "00");
}

TEST(CsvRecord, QuotesOnlyTheFieldsThatNeedIt) {
  EXPECT_EQ(card_export::CsvRecord({"a", "", "b c", "d,e", "say \"hi\"", "x\ny", "\r"}),
            "a,,b c,\"d,e\",\"say \"\"hi\"\"\",\"x\ny\",\"\r\"\r\n");
}

}  // namespace
