/*
 * Steps through UTF-8 by its byte pattern alone: a character runs from its first byte over the
 * continuation bytes that follow, and the counting and cutting functions move by that rule.
 * Nothing is validated, so malformed input still gives a result.
 */
#include "engine/ui/utf8.h"

namespace lumera::ui::utf8 {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Byte length of the character that starts at text[i].
std::size_t CharLength(std::string_view text, std::size_t i) {
    // Starting at 1 takes the byte at i whatever it is, so callers always advance. "é!" is C3 A9
    // 21: the length at 0 is 2, then 1.
    std::size_t n = 1;
    while (i + n < text.size() && IsContinuation(static_cast<unsigned char>(text[i + n]))) {
        ++n;
    }
    return n;
}

}  // namespace

std::size_t Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i)) {
        ++count;
    }
    return count;
}

std::string Prefix(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        i += CharLength(text, i);
    }
    return std::string(text.substr(0, i));
}

void PopBack(std::string& text) {
    if (text.empty()) {
        return;
    }
    std::size_t i = text.size() - 1;
    // Backs up to the lead byte, stopping at 0 if the text holds only continuation bytes.
    while (i > 0 && IsContinuation(static_cast<unsigned char>(text[i]))) {
        --i;
    }
    text.erase(i);
}

std::string First(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    return std::string(text.substr(0, CharLength(text, 0)));
}

std::string FoldCase(std::string_view character) {
    if (character.size() == 1) {
        char c = character[0];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        return std::string(1, c);
    }
    // Two-byte Latin-1 letters: U+00C0..U+00DE (except U+00D7) fold to U+00E0..U+00FE.
    if (character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xC3) {
        const auto second = static_cast<unsigned char>(character[1]);
        if (second >= 0x80 && second <= 0x9E && second != 0x97) {
            std::string out(character);
            // The lead byte stays the same in both cases: É (C3 89) becomes é (C3 A9).
            out[1] = static_cast<char>(second + 0x20);
            return out;
        }
    }
    return std::string(character);
}

std::string Repeat(std::string_view chunk, std::size_t count) {
    std::string out;
    out.reserve(chunk.size() * count);
    for (std::size_t i = 0; i < count; ++i) {
        out += chunk;
    }
    return out;
}

}  // namespace lumera::ui::utf8
