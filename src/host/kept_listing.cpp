/*
 * Remembers a single directory listing in `last`. KeepListing replaces it or marks it unusable,
 * and KeptListing hands it back while device, inode and both timestamps still match.
 */
#include "host/kept_listing.h"

#include <ctime>

namespace host {

namespace {

// Far coarser than any file system's timestamps.
constexpr std::time_t kSettledSeconds = 2;

struct Listing {
  bool kept = false;
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  timespec changed{};  // a new mode too
  std::vector<std::string> names;
};

bool Same(const timespec& one, const timespec& other) {
  return one.tv_sec == other.tv_sec && one.tv_nsec == other.tv_nsec;
}

Listing last;

}  // namespace

std::optional<std::vector<std::string>> KeptListing(const struct stat& now) {
  if (!last.kept || now.st_dev != last.device || now.st_ino != last.inode ||
      !Same(now.st_mtim, last.modified) || !Same(now.st_ctim, last.changed)) {
    return std::nullopt;
  }
  return last.names;
}

void KeepListing(const struct stat& before, const std::vector<std::string>& names) {
  timespec listed{};
  ::clock_gettime(CLOCK_REALTIME, &listed);
  // A directory modified in second 100 is kept when read in second 102, but not in 101, where a
  // later change could still get the same timestamp.
  if (before.st_mtim.tv_sec + kSettledSeconds > listed.tv_sec) {
    last.kept = false;
    return;
  }
  last = {true, before.st_dev, before.st_ino, before.st_mtim, before.st_ctim, names};
}

}  // namespace host
