#pragma once
// The bytes of the default configuration file.

#include <string>

namespace testing_support {

inline std::string DefaultSettingsBytes() {
  return std::string("1\r") + "No Name?" + std::string(15, ' ') + "No Department!" +
         std::string(7, ' ') + std::string(2, '\0') + "-None-" + std::string(29, ' ') +
         "08:00"
         "17:00"
         "12:00"
         "13:00" +
         std::string(25, '\0');
}

}  // namespace testing_support
