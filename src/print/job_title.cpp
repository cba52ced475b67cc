/*
 * Builds a UTF-8 job name from the period date and the employee's name.
 */
#include "print/job_title.h"

#include "host/cp437.h"
#include "host/text.h"

namespace print {

std::string JobTitle(std::string_view employeeName, const timecard::Sheet& sheet) {
  std::string cp437 = std::string(host::TrimBlanks(sheet.slots[timecard::kPeriodDate])) + " " +
                      std::string(host::TrimBlanks(employeeName));
  std::erase_if(cp437,
                [](char c) { return host::cp437::IsControl(static_cast<unsigned char>(c)); });
  // The second trim drops the joining blank when the date or the name is empty.
  return "HourSlate " + host::cp437::ToUtf8(host::TrimBlanks(cp437));
}

}  // namespace print
