#pragma once
// UTF-8 helpers for text that players type: lengths and limits count characters (code points),
// never bytes, and edits never split a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace lumera::ui::utf8 {

// Number of code points; a stray continuation byte counts as one character.
std::size_t Length(std::string_view text);
// The first `count` characters.
std::string Prefix(std::string_view text, std::size_t count);
// Removes the last character (no-op on empty text).
void PopBack(std::string& text);
// The first character, or empty.
std::string First(std::string_view text);
// Lower-cases ASCII letters and the Latin-1 letters with accents (enough to match a typed letter
// against country names); other characters are returned unchanged.
std::string FoldCase(std::string_view character);
// `count` copies of `chunk`.
std::string Repeat(std::string_view chunk, std::size_t count);

}  // namespace lumera::ui::utf8
