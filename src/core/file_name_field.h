#pragma once
// A file name in a field: shown in the screen's character set, and cut with
// a mark where the field is too narrow for it, so that a cut name never
// passes for a whole one.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"
#include "host/host.h"

namespace core {

// The screen's character set has no ellipsis: » (AFh) ends a cut name.
inline constexpr char kCutMark = '\xAF';

// `text` as `width` bytes show it: whole when it fits, else its first
// width - 1 bytes and the cut mark.
std::string MarkedCut(std::string_view text, std::size_t width);

// Empties the field and writes the file name into it; what the field shows
// of it, without padding.
std::string ShowFileName(host::Host& host, host::HostHandle window, int field,
                         std::string_view name);

// The list of files to pick from, in the panels that have one: these fields,
// each of which replies with its own number as its code.
inline constexpr int kFirstListField = 2;
inline constexpr int kLastListField = 9;

// Fills the list fields with the first of `names`; the names they stand
// for, in field order: a pick opens the file by its own name, whatever the
// screen shows.
std::vector<std::string> ShowFileList(host::Host& host, host::HostHandle window,
                                      std::vector<std::string> names);

// A file panel's answer: the name of a listed file picked, or the text
// typed into the name field, whatever its first byte.
struct FileReply {
  std::string text;
  bool picked = false;
};

// Reads the panel's replies until one is a FileReply: an empty place of the
// list picks nothing.
FileReply ReadFileReply(host::Host& host, const PanelWindow& panel, int nameField,
                        const std::vector<std::string>& listed);

}  // namespace core
