/*
 * Returns true after telling the user that the sheet is empty, and false without a message when it
 * is not.
 */
#include "timecard/empty_card.h"

#include "core/message_window.h"

namespace timecard {

bool RefuseEmptyCard(core::Context& context, const Sheet& sheet) {
  if (!sheet.Is(kSheetEmpty)) return false;
  core::ShowMessageLines(context,
                         {"Hourslate is empty", "", "Select <L>oad or <N>ew from main menu.", "",
                          "Press <ESC> or click mouse"});
  return true;
}

}  // namespace timecard
