#pragma once
// A file name in a field: shown in the screen's character set, and cut with
// a mark where the field is too narrow for it, so that a cut name never
// passes for a whole one.

#include <cstddef>
#include <string>
#include <string_view>

#include "host/host.h"

namespace core {

// The screen's character set has no ellipsis: » (AFh) ends a cut name.
inline constexpr char kCutMark = '\xAF';

// `text` as `width` bytes show it: whole when it fits, else its first
// width - 1 bytes and the cut mark.
std::string MarkedCut(std::string_view text, std::size_t width);

// Empties the field and writes the file name into it; what the field shows
// of it, without padding.
std::string ShowFileName(host::Host& host, host::HostHandle window, int field,
                         std::string_view name);

}  // namespace core
