/*
 * Shows file names in panel fields and turns a reply into a listed name or typed text.
 * ReadFileReply needs the list that ShowFileList returned, because a pick is resolved by position,
 * not by the possibly cut name on the screen. ShowFileName does its cutting through MarkedCut.
 */
#include "core/file_name_field.h"

#include <optional>

#include "host/cp437.h"

namespace core {

namespace {

// The listed name a reply picks: a list field's code, "" for an empty
// place. Nothing for a typed name.
std::optional<std::string> PickedFile(host::Host& host, host::HostHandle window, int nameField,
                                      const std::vector<std::string>& listed,
                                      const std::string& reply) {
  // A single byte that equals the name field's content counts as typed text, even when its value
  // lies in the list range.
  if (reply.size() != 1 || reply == host.ReadField(window, nameField)) return std::nullopt;
  const int code = static_cast<unsigned char>(reply[0]);
  if (code < kFirstListField || code > kLastListField) return std::nullopt;
  const std::size_t place = static_cast<std::size_t>(code - kFirstListField);
  // Code 4 gives place 2: the third name, or "" when only two are listed.
  return place < listed.size() ? listed[place] : "";
}

}  // namespace

std::string MarkedCut(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  // Without this, width - 1 would wrap round and the whole text would come back with a mark added.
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

std::vector<std::string> ShowFileList(host::Host& host, host::HostHandle window,
                                      std::vector<std::string> names) {
  const std::size_t places = kLastListField - kFirstListField + 1;
  if (names.size() > places) names.resize(places);
  for (int field = kFirstListField; field <= kLastListField; ++field) {
    const std::size_t place = static_cast<std::size_t>(field - kFirstListField);
    ShowFileName(host, window, field, place < names.size() ? names[place] : "");
  }
  return names;
}

FileReply ReadFileReply(host::Host& host, const PanelWindow& panel, int nameField,
                        const std::vector<std::string>& listed) {
  for (;;) {
    std::string reply = host.ReadKeyboard(panel.keyboard);
    const std::optional<std::string> picked =
        PickedFile(host, panel.window, nameField, listed, reply);
    if (!picked) return {std::move(reply), false};
    // An empty pick falls through to the next read, so a reply marked as picked never has empty
    // text.
    if (!picked->empty()) return {*picked, true};
  }
}

}  // namespace core
