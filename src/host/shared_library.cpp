/*
 * Loads a library and finds functions in it by name, turning a failure of either step into a
 * Failure with kDeviceUnavailable.
 */
#include "host/shared_library.h"

#include <dlfcn.h>

#include "host/failure.h"

namespace host {

SharedLibrary SharedLibrary::Open(const std::string& fileName) {
  // Never closed: what it gives is used until the program ends.
  void* handle = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // dlerror tells of the latest failure, so it is read before any other dl call.
    throw Failure(kDeviceUnavailable,
                  "The library " + fileName + " cannot be loaded: " + std::string(::dlerror()));
  }
  return SharedLibrary(fileName, handle);
}

void* SharedLibrary::Function(const char* name) const {
  void* function = ::dlsym(handle_, name);
  if (function == nullptr) {
    throw Failure(kDeviceUnavailable, "The library " + fileName_ + " has no " + name);
  }
  return function;
}

}  // namespace host
