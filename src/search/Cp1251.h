#pragma once
// Windows-1251 facts the search needs on raw page bytes, taken from the
// program's codec once.
#include <optional>

namespace zv::cp1251 {

// 256 entries: the lower-case form of each byte. Latin and Cyrillic letters
// (Ё/ё and the other Cyrillic letters of the code page included) fold; other
// bytes map to themselves.
const unsigned char* LowerTable();
inline unsigned char Lower(unsigned char byte) { return LowerTable()[byte]; }

// The byte of a Unicode character; none when the code page lacks it.
std::optional<unsigned char> FromUnicode(char32_t code);

}  // namespace zv::cp1251
