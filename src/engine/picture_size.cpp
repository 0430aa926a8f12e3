#include "engine/picture_size.h"

#include <cstdint>

namespace lumera {
namespace {

std::uint32_t Big16(std::string_view b, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8) |
           static_cast<unsigned char>(b[at + 1]);
}

std::uint32_t Big32(std::string_view b, std::size_t at) {
    return (Big16(b, at) << 16) | Big16(b, at + 2);
}

bool PngSize(std::string_view b, int& width, int& height) {
    // The signature, then the header chunk: length 13, "IHDR", width, height.
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (b.size() < 24 || b.substr(0, 8) != kSignature || b.substr(12, 4) != "IHDR") {
        return false;
    }
    const std::uint32_t w = Big32(b, 16);
    const std::uint32_t h = Big32(b, 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// A start-of-frame marker: C0 to CF but for C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic conditioning).
bool IsFrameMarker(unsigned char m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

bool JpegSize(std::string_view b, int& width, int& height) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF ||
        static_cast<unsigned char>(b[1]) != 0xD8) {
        return false;
    }
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) {
            return false;
        }
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;  // markers without a segment
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) {
            return false;  // end of image, or the scan began with no frame header
        }
        const std::uint32_t length = Big16(b, at + 2);
        if (length < 2) {
            return false;
        }
        if (IsFrameMarker(marker)) {
            // Length, sample precision, then height and width.
            if (length < 7 || at + 9 > b.size()) {
                return false;
            }
            const std::uint32_t h = Big16(b, at + 5);
            const std::uint32_t w = Big16(b, at + 7);
            if (w == 0 || h == 0) {
                return false;  // a height given later in the scan: not taken
            }
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            return true;
        }
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool ReadPictureSize(std::string_view bytes, int& width, int& height) {
    return PngSize(bytes, width, height) || JpegSize(bytes, width, height);
}

}  // namespace lumera
