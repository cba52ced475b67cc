#include "core/file_name_field.h"

#include "host/cp437.h"

namespace core {

std::string MarkedCut(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  if (width == 0) return "";
  return std::string(text.substr(0, width - 1)) + kCutMark;
}

std::string ShowFileName(host::Host& host, host::HostHandle window, int field,
                         std::string_view name) {
  host.ClearField(window, field);
  const std::string shown =
      MarkedCut(host::cp437::ShownFileName(name), host.ReadField(window, field).size());
  host.WriteField(window, field, shown);
  return shown;
}

}  // namespace core
