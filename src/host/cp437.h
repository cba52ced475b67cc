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

// The plain letter a letter without a glyph here is written with, its marks
// left off (Ł as L, ő as o, ễ as e); nothing for anything else (€, CJK
// letters).
std::optional<unsigned char> BaseLetter(char32_t c);

// How a character without a glyph here is named to the user: U+20AC.
std::string CodePointName(char32_t c);

// Bytes below 20h and 7Fh: their glyphs show, but typed into a field they
// would end lines or fields in the files the program writes.
bool IsControl(unsigned char byte);

// The glyphs of `bytes` in UTF-8.
std::string ToUtf8(std::string_view bytes);

// Code points of a UTF-8 text that is known to be valid.
std::u32string DecodeUtf8(std::string_view utf8);

// The UTF-8 rules, byte by byte: how many bytes follow a lead byte (-1 for a
// byte no character starts with), and whether `next` may follow the bytes of
// a character begun (no overlong form, surrogate or code point past U+10FFFF).
int Utf8Followers(unsigned char lead);
bool Utf8Continues(std::string_view begun, unsigned char next);

// The length of the well-formed UTF-8 character `text` starts with (1 for
// ASCII); 0 when it starts with none.
std::size_t Utf8CharacterLength(std::string_view text);

// The UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t c);

// A code page 437 text that may hold UTF-8 (a path from the command line in
// a message): each UTF-8 character with a glyph here becomes its byte; every
// other byte stays.
std::string WithUtf8Shown(std::string_view text);

// A file name as the program holds it (typed here, or UTF-8 from the file
// system: as NameToUtf8 reads it) for the screen: each character as its
// glyph's byte (Müller.SAV, not M├╝ller.SAV), one without a glyph here as the
// stand-in ■ (FEh). For display only: the name itself opens the file.
std::string ShownFileName(std::string_view name);

// A file name for the file system, whose names are UTF-8: each byte from 80h
// becomes its glyph's UTF-8, except where the bytes already are a UTF-8
// character (a name from the command line that had no form here).
std::string NameToUtf8(std::string_view name);

}  // namespace host::cp437
