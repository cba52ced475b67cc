#pragma once
// What every command that replaces a card file does around its own change:
// the card's lock (host::CardLock, which Save takes too) held from before the
// card is read until it is saved, the card read whole, the change, a refusal
// while a copy of the program runs that may hold the card, and the file
// replaced in one step (a temporary renamed over it); or one line on
// standard error and the file untouched.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "cardfile/card_layout.h"
#include "host/clock.h"
#include "host/environment.h"
#include "timecard/card_figures.h"

namespace timeclock {

// How the command takes the file that is there.
enum class CardRead {
  kMustExist,  // a card file the change works on
  kIfThere,    // a card file when the name reaches one, else nothing
  kNotRead,    // the change looks at the name itself
};

struct CardWrite {
  std::string cardFile;             // as named on the command line
  std::string mailboxName;          // the name a running copy gives its mailbox
  std::filesystem::path configDir;  // the settings' directory; empty for none
  CardRead read = CardRead::kMustExist;
  std::string nothingDone;  // how the locks' refusal ends: "nothing punched"
  std::string saved;        // what was done, said when its line cannot be: "the punch is saved"
};

// What the change made of the card it was given.
struct CardEdit {
  std::optional<cardfile::Card> card = std::nullopt;  // the card to save; nothing when refused
  std::string refusal = "";  // the line when refused, after the file's name
  std::string line = "";     // what standard output is told once it is saved
  std::string notes = "";    // lines for standard error once it is saved
  // What to type into a running copy that may hold the card, when the change
  // is one: "In 08:03 into Monday 14-Dec-26"; "" for none.
  std::string toType = "";
  int status = 0;  // of a saved card: 1 when part of the change was left out
};

using CardEditor = std::function<CardEdit(std::optional<cardfile::Card> read)>;

// The exit status: the edit's when saved and its line written; 1, with one
// line on standard error, when the locks, the read, the change or the write
// refuse it. `environment` says where a running copy's locks live.
int RunCardWrite(const CardWrite& write, host::Clock& clock, const host::Environment& environment,
                 const CardEditor& edit);

// The figures of F9, or the refusal of a card that F9 refuses (a day above
// 24 hours): "the card is not calculated: Monday 14-Dec-26 comes to more than
// 24 hours".
struct Figured {
  std::optional<timecard::CardFigures> figures = std::nullopt;
  std::string refusal = "";
};
Figured FigureOrRefuse(const timecard::Sheet& sheet, const timecard::OvertimeRules& rules);

// The card's grand total as F9 writes it, hh:mm.
std::string CardTotal(const timecard::CardFigures& figures);

}  // namespace timeclock
