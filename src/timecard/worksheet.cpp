#include "timecard/worksheet.h"

namespace timecard {

void WorksheetEntry(host::Host&, host::HostHandle, const std::string&, const std::string&,
                    host::HostHandle, std::int16_t&, Sheet&) {}

}  // namespace timecard
