// The card file decoder on any bytes; a card it takes must come back whole
// from its own encoding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cardfile/card_layout.h"
#include "require.h"

namespace {

std::string Encoded(const cardfile::Card& card) {
  return cardfile::EncodeCard(card.employeeName, card.department, card.sheet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<cardfile::Card> card =
      cardfile::DecodeCard(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!card) return 0;

  const std::string encoded = Encoded(*card);
  const std::optional<cardfile::Card> again = cardfile::DecodeCard(encoded);
  fuzz::Require(again.has_value(), "an encoded card decodes");
  fuzz::Require(again->employeeName == card->employeeName && again->department == card->department,
                "the name and department come back");
  for (int slot = cardfile::kFirstStoredSlot; slot <= cardfile::kLastStoredSlot; ++slot) {
    fuzz::Require(again->sheet.slots[slot] == card->sheet.slots[slot], "every slot comes back");
  }
  // A mark is written with seven significant digits, so it may move once,
  // to the value its text names, and then holds.
  fuzz::Require(Encoded(*again) == encoded, "the marks hold after one round");
  return 0;
}
