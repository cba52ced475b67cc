// The settings decoder on any bytes: what it reads is written back in the
// file's 103 bytes and reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "config/settings_record.h"
#include "require.h"

namespace {

// Covers the texts alone; the overtime option is compared separately by the caller. A text added
// to Settings goes unchecked by name until it is added here.
bool SameTexts(const config::Settings& a, const config::Settings& b) {
  return a.marker == b.marker && a.employeeName == b.employeeName && a.department == b.department &&
         a.currentFile == b.currentFile && a.defaultIn == b.defaultIn &&
         a.defaultOut == b.defaultOut && a.defaultLunchOut == b.defaultLunchOut &&
         a.defaultLunchIn == b.defaultLunchIn;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const config::Settings settings =
      config::DecodeSettings(std::string(reinterpret_cast<const char*>(data), size));
  // The round trip starts from the decoded settings, not from the input, which may have any length
  // and so need not equal the 103 bytes.
  const std::string encoded = config::EncodeSettings(settings);
  fuzz::Require(encoded.size() == config::kPayloadSize, "103 bytes written");

  const config::Settings again = config::DecodeSettings(encoded);
  fuzz::Require(SameTexts(again, settings), "every text comes back");
  fuzz::Require(again.DailyOvertime() == settings.DailyOvertime(), "the option comes back");
  // Comparing bytes also catches a difference in anything encoded that the checks above do not
  // name.
  fuzz::Require(config::EncodeSettings(again) == encoded, "written again, the same bytes");
  return 0;
}
