/*
 * Deletes libfaketime's objects from /dev/shm when the process id ending their name has no /proc
 * entry.
 */
#include "terminal/fixed_date.h"

#include <filesystem>
#include <string_view>

namespace terminal_testing {

void RemoveFakedClockLeftovers() {
  namespace fs = std::filesystem;
  // If /dev/shm cannot be opened, the iterator starts at its end and nothing is removed.
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/dev/shm", error)) {
    const std::string name = entry.path().filename().string();
    std::string_view pid;
    for (std::string_view prefix : {"faketime_shm_", "sem.faketime_sem_"}) {
      if (name.starts_with(prefix)) pid = std::string_view(name).substr(prefix.size());
    }
    // "faketime_shm_12" gives 12; other names leave pid empty.
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string_view::npos) continue;
    std::error_code ignored;
    if (!fs::exists(fs::path("/proc") / pid, ignored)) fs::remove(entry.path(), ignored);
  }
}

}  // namespace terminal_testing
