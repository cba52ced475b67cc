#pragma once
// The card's name where a print queue or a PDF reader lists it.

#include <string>
#include <string_view>

#include "timecard/sheet.h"

namespace print {

// "HourSlate 25-Dec-26 Ann Smith": the period and whose card it is, in UTF-8,
// without control characters.
std::string JobTitle(std::string_view employeeName, const timecard::Sheet& sheet);

}  // namespace print
