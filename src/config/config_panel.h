#pragma once
// The fields of the "config" panel, by the numbers the panel library gives
// them.

#include <array>

namespace config::config_panel {

inline constexpr int kNameField = 1;
inline constexpr int kDepartmentField = 2;
inline constexpr int kOvertimeField = 3;  // the daily-overtime option
// The four default times, in this order and numbered one after another.
inline constexpr int kInField = 4;
inline constexpr int kOutField = 5;
inline constexpr int kLunchOutField = 6;
inline constexpr int kLunchInField = 7;
inline constexpr std::array<int, 4> kTimeFields = {kInField, kOutField, kLunchOutField,
                                                   kLunchInField};
inline constexpr int kSaveButton = 8;
inline constexpr int kLeaveButton = 9;
inline constexpr int kEnterButton = 10;
// The weekly-overtime option, newer than the rest: a user's own panel library
// may lack it.
inline constexpr int kWeeklyOvertimeField = 11;

}  // namespace config::config_panel
