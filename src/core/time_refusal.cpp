#include "core/time_refusal.h"

#include "core/message_window.h"

namespace core {

namespace {

const std::string kGoOn = " Press <ESC> or click to continue.";

}  // namespace

// The refusal has no leading blank: at its longest it fills the box.
void ShowTimeRefusal(Context& context, const TimeReading& reading) {
  ShowMessageLines(context, {reading.refusal, "", kGoOn});
}

void ShowTimeRefusal(Context& context, const TimeReading& reading, const std::string& notDone) {
  ShowMessageLines(context, {notDone, "", reading.refusal, "", kGoOn});
}

}  // namespace core
