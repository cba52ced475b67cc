#include "print/print_sheet.h"

namespace print {

void PrintSheet(host::Host&, const std::string&, const std::string&, const timecard::Sheet&,
                std::int16_t) {}

}  // namespace print
