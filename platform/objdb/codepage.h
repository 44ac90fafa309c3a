#pragma once
// Conversions between the code pages the system meets: UTF-8 (source
// literals, files, XML, the terminal), Windows-1252 (every stored text) and
// the OEM code page 850 (transmission files when asked for).
#include <string>
#include <string_view>

namespace objdb {

// Text in UTF-8 to Windows-1252; a character without a place in 1252 becomes
// '?'. Returns false when the input was no valid UTF-8; the bytes are then
// taken unchanged, as they most likely were 1252 already.
bool Utf8ToCp1252(std::string_view utf8, std::string& out);
std::string Utf8ToCp1252(std::string_view utf8);
// The same, with the character that stands for one without a place in 1252
// (kOhneCp1252, the control SUB, makes such text refusable downstream).
bool Utf8ToCp1252(std::string_view utf8, std::string& out, char ersatz);
inline constexpr char kOhneCp1252 = '\x1A';

std::string Cp1252ToUtf8(std::string_view cp1252);
// The same, appended to out: a text converted in parts needs no copy of
// each part.
void Cp1252ToUtf8Anhaengen(std::string_view cp1252, std::string& out);

// Windows-1252 to the OEM code page 850; characters without a place become '?'.
std::string Cp1252ToCp850(std::string_view cp1252);
std::string Cp850ToCp1252(std::string_view cp850);

}  // namespace objdb
