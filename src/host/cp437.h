#pragma once
// The PC character set (code page 437) and Unicode. Every text of the program
// is CP437 bytes; only the screen and the panel library file speak Unicode.

#include <optional>
#include <string>
#include <string_view>

namespace host::cp437 {

// The glyph a byte shows on a PC screen. Control bytes have glyphs too (01h is
// a smiling face), so no byte ever reaches the terminal as a control; 00h
// shows as a blank.
char32_t ToUnicode(unsigned char byte);

// A printable ASCII character standing for the byte's glyph where the
// terminal cannot show it (LANG=C): the check mark as x, box lines as - | +,
// shades and blocks as #, arrows as > < ^ v, letters without their accents.
char ToAscii(unsigned char byte);

// The byte whose glyph is `c`; nothing when code page 437 has no such glyph.
std::optional<unsigned char> FromUnicode(char32_t c);

// Bytes below 20h and 7Fh: their glyphs show, but typed into a field they
// would end lines or fields in the files the program writes.
bool IsControl(unsigned char byte);

// The glyphs of `bytes` in UTF-8.
std::string ToUtf8(std::string_view bytes);

// Code points of a UTF-8 text that is known to be valid.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace host::cp437
