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

// Shows `saved` (" The card is saved to"), the file's name and, after "but",
// the warnings joined by "and", when there are any.
void TellLeftUndone(Context& context, const std::string& saved, const std::string& name,
                    const host::dos_files::Replaced& replaced);

}  // namespace core
