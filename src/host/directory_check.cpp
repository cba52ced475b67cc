/*
 * Asks stat, which follows links, so a link to a directory passes; a refusal is worded by its
 * cause.
 */
#include "host/directory_check.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace host {

std::optional<std::string> DirectoryProblem(const std::filesystem::path& path) {
  const std::string dir = path.string();
  struct stat info {};
  if (::stat(dir.c_str(), &info) != 0) {
    // ENOTDIR comes when a part before the last is a file, as in notes.txt/cards.
    if (errno == ENOENT || errno == ENOTDIR) {
      return "there is no directory " + dir + "; make it first, or name another";
    }
    return "cannot reach the directory " + dir + ": " + std::strerror(errno);
  }
  if (!S_ISDIR(info.st_mode)) {
    return dir + " is not a directory; name the directory that holds HrSlat.Cfg";
  }
  return std::nullopt;
}

}  // namespace host
