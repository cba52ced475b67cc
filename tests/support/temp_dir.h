#pragma once
// A fresh directory for one test, removed with everything in it afterwards.

#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& path() const { return path_; }
  // The directory as the user names it on the command line.
  std::string Text() const { return path_.string(); }
  // The bytes of a file in the directory ("" when there is none).
  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;
  bool Has(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
