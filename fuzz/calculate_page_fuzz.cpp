// The hours calculation and the printed page on any card. The input is read as
// a card file's lines (name, department, slots 3 to 136, then the 14 marks as
// numbers), without the decoder's checks, so any text reaches any slot. Each
// card is calculated with and without daily overtime and then printed: the
// pieces make the page, no line is wider than 80 characters, and the only
// control bytes on the page are its own escapes and line ends.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/settings_record.h"
#include "core/number_text.h"
#include "print/page.h"
#include "require.h"
#include "timecard/card_figures.h"
#include "timecard/sheet.h"

namespace {

using fuzz::Require;

constexpr std::size_t kPageWidth = 80;
constexpr int kLastLine = timecard::kDayTotals + timecard::kDayCount;

struct Card {
  std::string employeeName;
  std::string department;
  timecard::Sheet sheet;
};

Card ReadCard(std::string_view bytes) {
  Card card;
  card.sheet.MarkReplaced();
  for (int line = 1; line <= kLastLine && !bytes.empty(); ++line) {
    const std::size_t end = bytes.find('\r');
    const std::string_view text = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!bytes.empty() && bytes.front() == '\n') bytes.remove_prefix(1);
    if (line == 1) {
      card.employeeName = text;
    } else if (line == 2) {
      card.department = text;
    } else if (line <= timecard::kDayTotals) {
      card.sheet.slots[line] = text;
    } else {
      card.sheet.manualRegular[line - timecard::kDayTotals] =
          core::ToSingle(core::TextToNumber(text)) == 1;
    }
  }
  // The card's name and department never outgrow their fields: the settings
  // hold them at these widths and Load cuts a card file's to them.
  card.employeeName.resize(std::min(card.employeeName.size(), config::kNameWidth));
  card.department.resize(std::min(card.department.size(), config::kDepartmentWidth));
  return card;
}

struct ControlCounts {
  std::size_t escapes = 0;
  std::size_t lineEnds = 0;
};

// Checks the page's shape and counts its escapes and line ends.
ControlCounts CheckPage(const print::Page& page) {
  std::string joined;
  for (std::size_t i = 0; i < page.PieceCount(); ++i) joined += page.Piece(i);
  Require(joined == page.bytes(), "the pieces make the page");

  ControlCounts counts;
  std::size_t lineWidth = 0;
  const std::string& bytes = page.bytes();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\r') {
      Require(i + 1 < bytes.size() && bytes[i + 1] == '\n', "CR only in CR LF");
      ++counts.lineEnds;
      ++i;
      lineWidth = 0;
      continue;
    }
    Require(byte != '\n' && byte != 0x7F && (byte >= 0x20 || byte == 0x1B),
            "no control bytes but escapes and line ends");
    if (byte == 0x1B) ++counts.escapes;
    Require(++lineWidth <= kPageWidth, "80 characters a line at most");
  }
  return counts;
}

const ControlCounts& BlankPageCounts() {
  static const ControlCounts counts = CheckPage(print::BuildPage("", "", timecard::Sheet()));
  return counts;
}

void CalculateAndPrint(const Card& card, const timecard::OvertimeRules& rules) {
  const timecard::CardFigures figures = timecard::FigureCard(card.sheet, rules);
  const print::Page page = print::BuildPage(card.employeeName, card.department, figures.card);
  const ControlCounts counts = CheckPage(page);
  Require(counts.escapes == BlankPageCounts().escapes, "only the page's own escapes");
  Require(counts.lineEnds == BlankPageCounts().lineEnds, "only the page's own line ends");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Card card = ReadCard(std::string_view(reinterpret_cast<const char*>(data), size));
  CalculateAndPrint(card, {false, false});
  CalculateAndPrint(card, {true, false});
  CalculateAndPrint(card, {true, true});
  return 0;
}
