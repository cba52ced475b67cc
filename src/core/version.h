#pragma once

namespace core {

// The version text shown in the menu title and printed on the card.
inline constexpr const char* kVersionText = "1.03";

}  // namespace core
