/*
 * Measures the name without its trailing blanks and, only when more than 23 characters remain,
 * shows a message quoting the first 23; it cuts nothing itself.
 */
#include "config/name_cut.h"

#include <string>

#include "config/settings_record.h"
#include "core/message_window.h"
#include "host/text.h"

namespace config {

void TellWhenNameIsCut(core::Context& context, std::string_view name) {
  const std::string_view typed = host::TrimTrailingBlanks(name);
  if (typed.size() <= kNameWidth) return;
  core::ShowMessageLines(
      context,
      {" The name is kept to its first " + std::to_string(kNameWidth) + " characters:",
       " " + std::string(typed.substr(0, kNameWidth)), "", " Press <ESC> or click to continue."});
}

}  // namespace config
