#pragma once
// The files the program keeps for itself beside the cards and the settings.
// No card is ever written over one of them, whatever the user types.

#include <string_view>

namespace core {

// Whether the last part of `name` names one of the program's own files, in
// any mix of capitals and small letters: HrSlat.Cfg, Old.Cfg, hrslat.pdt,
// HrSlat.Lck, the kept cards HrSlat.Rec and HrSlat.R02 to HrSlat.R99, their
// twins HrSlat.Nam and HrSlat.N02 to HrSlat.N99 (also after the name made
// from a directory's path and a dot, as they are kept in the state
// directory when the card's directory cannot hold them), a card's punch lock
// ".NAME.hrslat-lock" and a save's temporary ".NAME.hrslat-" and six letters
// or digits.
bool IsProgramFile(std::string_view name);

}  // namespace core
