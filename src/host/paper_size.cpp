#include "host/paper_size.h"

#include <fcntl.h>

#include <charconv>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/child_process.h"
#include "host/descriptor.h"

namespace host {

namespace {

// paperconf answers at once; one that hangs is not waited for long.
constexpr std::chrono::milliseconds kPaperconfDeadline{2000};

// What "paperconf -s" writes to its standard output, if it runs and succeeds.
std::optional<std::string> RunPaperconf() {
  const std::optional<std::string> paperconf = FindOnPath("paperconf");
  if (!paperconf) return std::nullopt;
  Descriptor nothing(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  if (nothing.get() < 0) return std::nullopt;
  ChildOutcome outcome =
      RunChild(*paperconf, {"paperconf", "-s"}, nothing.get(), kPaperconfDeadline);
  if (!outcome.succeeded) return std::nullopt;
  return std::move(outcome.output);
}

// "width height" and a line end; read without the locale, which may want a
// decimal comma.
std::optional<PaperSize> ParseSize(std::string_view text) {
  PaperSize size{};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  auto [afterWidth, widthError] = std::from_chars(at, end, size.width);
  if (widthError != std::errc() || afterWidth == end || *afterWidth != ' ') return std::nullopt;
  auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, size.height);
  if (heightError != std::errc() || std::string_view(afterHeight, end) != "\n") return std::nullopt;
  if (!(size.width > 0 && size.height > 0)) return std::nullopt;
  return size;
}

}  // namespace

PaperSize PreferredPaperSize() {
  std::optional<std::string> output = RunPaperconf();
  if (!output) return kLetter;
  return ParseSize(*output).value_or(kLetter);
}

}  // namespace host
