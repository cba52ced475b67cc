#include "timecard/new_card.h"

namespace timecard {

void NewCard(host::Host&, host::HostHandle, host::HostHandle, Sheet&, std::string&, std::string&,
             const std::string&, const std::string&, const std::string&, const std::string&,
             std::int16_t&) {}

}  // namespace timecard
