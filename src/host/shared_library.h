#pragma once
// A library loaded while the program runs, for what only some runs need (the
// PDF library), so the program starts without it.

#include <string>

namespace host {

class SharedLibrary {
 public:
  // Loads `fileName` as the dynamic linker finds it, for the rest of the run.
  // Raises Failure 68 (device unavailable), naming the library and why, when
  // it cannot be loaded.
  static SharedLibrary Open(const std::string& fileName);

  // The address of the function `name`; raises Failure 68 when the library
  // has none.
  void* Function(const char* name) const;

 private:
  SharedLibrary(std::string fileName, void* handle)
      : fileName_(std::move(fileName)), handle_(handle) {}

  std::string fileName_;
  void* handle_;
};

}  // namespace host
