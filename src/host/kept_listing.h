#pragma once
// The names of the directory last listed, kept so that the lookups of one
// start (the settings, their other spellings, the panel library, a kept card)
// read the directory once. A kept listing serves only while the directory is
// the same one and has not changed since: its modification and change times
// are as they were, and the modification was already older than the listing
// by more than the file system's clock can blur (a change within the same tick
// of that clock would leave the time as it was).

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

namespace host {

// The names kept for the directory whose stat is `now`; nothing when none are.
std::optional<std::vector<std::string>> KeptListing(const struct stat& now);

// Keeps `names` as the listing of the directory whose stat, taken before it
// was read, is `before`.
void KeepListing(const struct stat& before, const std::vector<std::string>& names);

}  // namespace host
