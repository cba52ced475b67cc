/*
 * Checks that a timecard sheet turns into the right export data, CSV and JSON. A sample sheet goes
 * through CardDataOf, which reads its text slots into dates, clock times and minute amounts, and
 * CardCsv or CardJson then writes that data out. Some tests compare whole outputs byte for byte
 * with golden files; others change one slot of a sample sheet and look at the field it affects.
 * The golden files are also the reference for docs/files.md, so a change of format has to reach
 * the code, the golden files and the notes together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "export/card_csv.h"
#include "export/card_data.h"
#include "export/card_json.h"
#include "export/card_outlet.h"
#include "export/year_end_card.h"
#include "print/sample_cards.h"
#include "timecard/card_figures.h"

namespace {

using card_export::Amount;
using card_export::CardCsv;
using card_export::CardDataOf;
using card_export::CardJson;

// Padded with blanks to 23 and 21 characters, as the card's text fields hold them; the export
// drops blanks at either end.
const std::string kName = "No Name?" + std::string(15, ' ');
const std::string kDepartment = "No Department!" + std::string(7, ' ');

// A file in tests/export/golden, checked by hand against the card.
std::string Golden(const std::string& name) {
  // Binary mode keeps the CRLF line ends as they are on disk. A file that cannot be opened reads
  // as an empty string, so a missing golden file shows up as a failed comparison.
  std::ifstream in(std::string(HRSLAT_SOURCE_DIR) + "/tests/export/golden/" + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

card_export::CardData YearEnd() {
  return CardDataOf(testing_support::kYearEndName, testing_support::kYearEndDepartment,
                    testing_support::YearEndCard());
}

// Every format of text gives the year-end card's golden file, named after
// the card with the format's extension: a format added to the table is held
// to its golden file as it is added. The PDF's page has tests of its own.
TEST(CardExport, EveryFormatOfTextGivesTheYearEndCardsGoldenFile) {
  for (const card_export::ExportFormat& format : card_export::ExportFormats()) {
    if (format.binary) continue;
    const std::string golden = "year_end_card" + std::string(format.extension);
    EXPECT_EQ(card_export::ExportBytes(format, testing_support::kYearEndName,
                                       testing_support::kYearEndDepartment,
                                       testing_support::YearEndCard(), {}, host::kLetter),
              Golden(golden))
        << golden;
  }
}

TEST(CardExport, TheCalculatedCardGivesTheGoldenCsvAndJson) {
  const card_export::CardData old =
      CardDataOf(kName, kDepartment, testing_support::CalculatedCard());
  EXPECT_EQ(CardCsv(old), Golden("calculated_card.csv"));
  EXPECT_EQ(CardJson(old), Golden("calculated_card.json"));
}

TEST(CardExport, TheYearEndCardIsAsF9LeavesIt) {
  // Calculating the sample again must change no slot. Otherwise the golden files would record
  // figures that the program itself would replace.
  const timecard::Sheet card = testing_support::YearEndCard();
  EXPECT_EQ(timecard::FigureCard(card, {.daily = true}).card.slots, card.slots);
}

TEST(CardExport, DatesAreIsoAndTheLeavingDateFollowsAShiftPastMidnight) {
  const card_export::CardData card = YearEnd();
  EXPECT_EQ(card.periodFirstDay, "2026-12-20");
  EXPECT_EQ(card.periodLastDay, "2027-01-02");
  EXPECT_EQ(card.periodFriday, "2027-01-01");
  // days[i] is the period's first day plus i: 20 December plus 12 days is 1 January, the second
  // Friday, across the turn of the year.
  EXPECT_EQ(card.days[0].date, "2026-12-20");
  EXPECT_EQ(card.days[12].date, "2027-01-01");
  EXPECT_EQ(card.days[12].weekday, "Friday");
  EXPECT_EQ(card.days[1].outDate, "2026-12-21");
  EXPECT_EQ(card.days[2].outDate, "2026-12-23") << "22:00 to 06:30";
  EXPECT_EQ(card.days[3].outDate, "2026-12-23") << "00:00 to 08:00";
  EXPECT_EQ(card.days[0].outDate, "") << "no leaving time";
  timecard::Sheet sheet = testing_support::YearEndCard();
  sheet.slots[timecard::kPeriodDate] = "1-Jan-27";
  EXPECT_EQ(CardDataOf(kName, kDepartment, sheet).periodFriday, "") << "no date is no date";
}

TEST(CardExport, EmptyIsNoneAndMidnightIsATime) {
  const card_export::CardData card = YearEnd();
  const card_export::CardRow& emptyDay = card.days[0];
  for (const std::string* time :
       {&emptyDay.in, &emptyDay.lunchOut, &emptyDay.lunchIn, &emptyDay.out}) {
    EXPECT_EQ(*time, "");
  }
  for (const Amount& amount : emptyDay.hours) EXPECT_FALSE(amount.minutes);
  EXPECT_EQ(card.days[3].in, "00:00") << "held as 0:00";
  EXPECT_EQ(card.days[2].out, "06:30");

  timecard::Sheet sheet = testing_support::NewCard();  // never calculated: empty slots
  // The slot functions count days from 1 and the days vector from 0, so TimeIn(2) comes back as
  // days[1]. The blank in front is the right-aligned form of h:mm. In a time-in slot 0:00 is a
  // real midnight, while an empty slot stays empty.
  sheet.slots[timecard::TimeIn(2)] = " 0:00";
  const card_export::CardData uncalculated = CardDataOf(kName, kDepartment, sheet);
  EXPECT_EQ(uncalculated.days[1].in, "00:00");
  EXPECT_EQ(uncalculated.days[0].in, "");
  EXPECT_FALSE(uncalculated.days[1].hours[0].minutes);
  EXPECT_FALSE(uncalculated.totals.hours[5].minutes);
}

TEST(CardExport, AmountsAreWholeMinutesAndHoursRoundHalfUp) {
  struct Case {
    const char* slot;
    int minutes;
    const char* clock;
    const char* hours;
  } cases[] = {
      {"08:04", 484, "08:04", "8.07"},      {"08:20", 500, "08:20", "8.33"},
      {" 0:01", 1, "00:01", "0.02"},        {"00:03", 3, "00:03", "0.05"},
      {"104:15", 6255, "104:15", "104.25"}, {" 80:00", 4800, "80:00", "80.00"},
  };
  for (const Case& c : cases) {
    timecard::Sheet sheet = testing_support::CalculatedCard();
    sheet.slots[timecard::Vacation(2)] = c.slot;
    const Amount vacation = CardDataOf(kName, kDepartment, sheet).days[1].hours[2];
    ASSERT_TRUE(vacation.minutes) << c.slot;
    EXPECT_EQ(*vacation.minutes, c.minutes) << c.slot;
    EXPECT_EQ(vacation.Clock(), c.clock) << c.slot;
    EXPECT_EQ(vacation.DecimalHours(), c.hours) << c.slot;
  }
  // In an hours slot both spellings of zero mean no amount, unlike the 0:00 of a time-in slot. The
  // optional is then empty and both texts are empty, not 00:00 or 0.00.
  for (const char* none : {"", "  ", "00:00", "0:00"}) {
    timecard::Sheet sheet = testing_support::CalculatedCard();
    sheet.slots[timecard::Sick(2)] = none;
    const Amount sick = CardDataOf(kName, kDepartment, sheet).days[1].hours[3];
    EXPECT_FALSE(sick.minutes) << '"' << none << '"';
    EXPECT_EQ(sick.Clock(), "");
    EXPECT_EQ(sick.DecimalHours(), "");
  }
}

TEST(CardExport, JsonGivesEachAmountThreeWaysAndNullForNone) {
  const nlohmann::json json = nlohmann::json::parse(CardJson(YearEnd()));
  EXPECT_EQ(json["format"], "hrslat-card");
  EXPECT_EQ(json["version"], 1);
  // Index 11 is 31 December, a day of 8:04 with 4 minutes of overtime. The amount appears as clock
  // text, as whole minutes and as a decimal number, not a string.
  const nlohmann::json& lastWorkday = json["days"][11];
  EXPECT_EQ(lastWorkday["dayTotal"], "08:04");
  EXPECT_EQ(lastWorkday["dayTotalMinutes"], 484);
  EXPECT_EQ(lastWorkday["dayTotalHours"], 8.07);
  EXPECT_EQ(lastWorkday["overtimeMinutes"], 4);
  EXPECT_TRUE(lastWorkday["sick"].is_null());
  EXPECT_TRUE(lastWorkday["sickMinutes"].is_null());
  EXPECT_TRUE(lastWorkday["sickHours"].is_null());
  EXPECT_EQ(json["days"][4]["regularTypedByHand"], true);
  // The lambda's result has to convert to bool, so each day needs this key with true or false in
  // it; a null would throw instead of counting as false.
  EXPECT_EQ(std::count_if(json["days"].begin(), json["days"].end(),
                          [](const nlohmann::json& day) { return day["regularTypedByHand"]; }),
            1);
  EXPECT_TRUE(json["days"][0]["timeIn"].is_null());
  EXPECT_EQ(json["days"][3]["timeIn"], "00:00");
  EXPECT_EQ(json["totals"]["regularMinutes"], 45 * 60 + 30);
  EXPECT_EQ(json["totals"]["dayTotalMinutes"], 79 * 60 + 4);
}

// Code page 437 letters arrive as their UTF-8 selves; a control byte as the
// glyph the worksheet shows for it, never as a line end or a quote that
// could split a record.
TEST(CardExport, TheCardsTextsComeOutAsUtf8WithoutBreakingARecord) {
  // In code page 437 0x82 is é and 0xE0 is the Greek alpha. The carriage return and line feed come
  // out as their glyphs, a note and an inverse circle.
  const card_export::CardData card =
      CardDataOf(" \x82lan \"G\xE0rdner\", jr ", "Caf\x82\r\n", testing_support::CalculatedCard());
  EXPECT_EQ(card.employee, "\xC3\xA9lan \"G\xCE\xB1rdner\", jr");
  EXPECT_EQ(card.department, "Caf\xC3\xA9\xE2\x99\xAA\xE2\x97\x99");

  const std::string csv = CardCsv(card);
  // Skips the header and its CRLF, so the text starts at the first day's record. The employee is
  // quoted for its comma and quotes, with the quotes doubled; the department needs no quoting once
  // its line end has become glyphs.
  const std::string monday = csv.substr(csv.find("\r\n") + 2);
  EXPECT_EQ(monday.substr(0, monday.find(",day,")),
            "\"\xC3\xA9lan \"\"G\xCE\xB1rdner\"\", jr\",Caf\xC3\xA9\xE2\x99\xAA\xE2\x97\x99,"
            "1990-01-07,1990-01-20,1990-01-19");
  // A line feed let through from the department would add to this count even inside a quoted
  // field.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 16) << "a header, 14 days and the totals";

  const nlohmann::json json = nlohmann::json::parse(CardJson(card));
  EXPECT_EQ(json["employee"], card.employee);
  EXPECT_EQ(json["department"], card.department);
}

// docs/files.md documents every column and key, and its example lines are
// the golden card's.
TEST(CardExport, TheFileNotesDescribeEveryColumnAndKey) {
  std::ifstream in(std::string(HRSLAT_SOURCE_DIR) + "/docs/files.md", std::ios::binary);
  const std::string notes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string csv = Golden("year_end_card.csv");
  std::vector<std::string> lines;
  // Relies on each record, the last included, ending in CRLF: stepping 2 past the last one lands
  // on csv.size() and ends the loop.
  for (std::size_t at = 0; at < csv.size(); at = csv.find("\r\n", at) + 2) {
    lines.push_back(csv.substr(at, csv.find("\r\n", at) - at));
  }
  // The header, the record of days[2] with its shift past midnight, and the totals. The notes are
  // searched with bare line feeds around each line, so docs/files.md has to keep LF line ends.
  for (const std::size_t line : {std::size_t{0}, std::size_t{3}, lines.size() - 1}) {
    EXPECT_NE(notes.find("\n" + lines[line] + "\n"), std::string::npos) << lines[line];
  }
  // The notes name an amount once, without its unit: dayTotalMinutes and dayTotalHours are both
  // looked up as `dayTotal`. A name that is nothing but the suffix is left whole.
  const auto documented = [&](std::string name, const std::string& suffix) {
    if (name.size() > suffix.size() && name.ends_with(suffix))
      name.resize(name.size() - suffix.size());
    return notes.find("`" + name + "`") != std::string::npos;
  };
  for (std::size_t at = 0; at < lines[0].size(); at = lines[0].find(',', at) + 1) {
    const std::string column = lines[0].substr(at, lines[0].find(',', at) - at);
    EXPECT_TRUE(documented(column, "_hours") || documented(column, "_minutes")) << column;
    // At the last column find gives npos, and adding 1 would wrap to 0 and start the header over.
    if (lines[0].find(',', at) == std::string::npos) break;
  }
  // ordered_json keeps the keys in the file's order, where plain json would sort them. The dump
  // below can therefore match the example in the notes character for character.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(Golden("year_end_card.json"));
  for (const nlohmann::ordered_json* object : {&json, &json["days"][0], &json["totals"]}) {
    for (const auto& [key, value] : object->items()) {
      EXPECT_TRUE(documented(key, "Minutes") || documented(key, "Hours")) << key;
    }
  }
  const std::string day = json["days"][3].dump(2);
  EXPECT_NE(notes.find("```json\n" + day + "\n```"), std::string::npos) << day;
}

TEST(CsvRecord, QuotesOnlyTheFieldsThatNeedIt) {
  // A comma, a quote, a line feed or a carriage return calls for quotes; an empty field or one
  // with a blank inside does not. The record ends in CRLF.
  EXPECT_EQ(card_export::CsvRecord({"a", "", "b c", "d,e", "say \"hi\"", "x\ny", "\r"}),
            "a,,b c,\"d,e\",\"say \"\"hi\"\"\",\"x\ny\",\"\r\"\r\n");
}

}  // namespace
