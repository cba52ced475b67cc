#pragma once
// What a save left undone once its file was in place. The file is saved, and
// the user learns what may still be lost: the program in a message after the
// save, a command in its line on standard error.

#include <string>
#include <vector>

#include "core/context.h"
#include "host/dos_files.h"

namespace core {

// The warnings, each in lines short enough for the message window; none when
// the save did everything.
std::vector<std::vector<std::string>> LeftUndone(const host::dos_files::Replaced& replaced);

// Shows the lines `told` (" The card is saved to", " A.SAV") and after them,
// after "but", the warnings joined by "and"; false, showing nothing, when there
// are none.
bool TellLeftUndone(Context& context, const std::vector<std::string>& told,
                    const host::dos_files::Replaced& replaced);

}  // namespace core
