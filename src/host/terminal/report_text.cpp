#include "host/terminal/report_text.h"

#include <cstdio>

#include "host/cp437.h"

namespace host::terminal {

namespace {

bool IsControl(char32_t code) {
  return (code < 0x20 && code != '\n') || (code >= 0x7F && code < 0xA0);
}

std::string Escape(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string ReportText(std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    // A byte that starts no well-formed character, an overlong form among
    // them (some terminals would read it as a control), is shown as a byte.
    const std::size_t length = cp437::Utf8CharacterLength(utf8.substr(at));
    if (length == 0) {
      out += Escape("\\x%02X", static_cast<unsigned char>(utf8[at++]));
      continue;
    }
    const std::string_view character = utf8.substr(at, length);
    const char32_t code = cp437::DecodeUtf8(character)[0];
    out +=
        IsControl(code) ? Escape("\\u%04X", static_cast<unsigned>(code)) : std::string(character);
    at += length;
  }
  return out;
}

}  // namespace host::terminal
