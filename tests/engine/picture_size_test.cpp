// The pixel size read from a picture's header, before any decoder sees it.

#include "engine/picture_size.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace lumera {
namespace {

// Each value becomes one byte, so callers keep them within 0 to 255. Zero bytes are kept, as the
// string carries its own length.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out += static_cast<char>(v);
    }
    return out;
}

// A JPEG's start, an APP0 segment and a frame header of the marker for h x w.
std::string Jpeg(int frameMarker, int h, int w) {
    // The APP0 length of 6 counts its own two bytes and the four letters. The doubled 0xFF puts a
    // fill byte before the frame marker, which a reader has to skip. Height comes before width,
    // high byte first. The frame declares 17 bytes but ends after the component count, so the size
    // must be readable without the rest.
    return Bytes({0xFF, 0xD8, 0xFF,   0xE0,     0x00,   0x06,        'J',
                  'F',  'I',  'F',    0xFF,     0xFF,   frameMarker, 0x00,
                  0x11, 0x08, h >> 8, h & 0xFF, w >> 8, w & 0xFF,    0x03});
}

// Writes the signature and the IHDR fields with no checksum or image data. Sizes are four bytes,
// high byte first: 20000 becomes 0, 0, 0x4E, 0x20.
std::string Png(unsigned w, unsigned h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + Bytes({0,
                                                        0,
                                                        0,
                                                        13,
                                                        'I',
                                                        'H',
                                                        'D',
                                                        'R',
                                                        static_cast<int>(w >> 24),
                                                        static_cast<int>((w >> 16) & 0xFF),
                                                        static_cast<int>((w >> 8) & 0xFF),
                                                        static_cast<int>(w & 0xFF),
                                                        static_cast<int>(h >> 24),
                                                        static_cast<int>((h >> 16) & 0xFF),
                                                        static_cast<int>((h >> 8) & 0xFF),
                                                        static_cast<int>(h & 0xFF),
                                                        8,
                                                        6,
                                                        0,
                                                        0,
                                                        0});
}

TEST(PictureSize, HeadersGiveTheirSizeAndAnythingElseNone) {
    // A real file, which must be installed on the machine. If it cannot be opened the string stays
    // empty and the first case fails.
    std::ifstream file("/usr/share/iso-flags-png-320x240/fr.png", std::ios::binary);
    std::stringstream flag;
    flag << file.rdbuf();
    struct Case {
        const char* what;
        std::string bytes;
        bool read;
        int w, h;
    };
    // The cuts fall at chosen bytes: 20 bytes of PNG end after the width, and 16 bytes of JPEG end
    // just before the height. The tables case puts a 0xC4 segment first, whose contents would pass
    // for a size of 16 if read as a frame; substr(2) drops the second start marker. A width of
    // 0x80000000 does not fit in an int.
    const Case cases[] = {
        {"a PNG file", flag.str(), true, 320, 240},
        {"a PNG declaring 20000 x 20000", Png(20000, 20000), true, 20000, 20000},
        {"a PNG cut inside its header", Png(256, 256).substr(0, 20), false, 0, 0},
        {"a PNG of no pixels", Png(0, 256), false, 0, 0},
        {"a PNG past 31 bits", Png(0x80000000u, 1), false, 0, 0},
        {"a baseline JPEG", Jpeg(0xC0, 256, 512), true, 512, 256},
        {"a progressive JPEG", Jpeg(0xC2, 65535, 65535), true, 65535, 65535},
        {"a JPEG whose tables look like a frame",
         Bytes({0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x06, 0x00, 0x10, 0x00, 0x10}) +
             Jpeg(0xC0, 300, 200).substr(2),
         true, 200, 300},
        {"a JPEG whose scan comes first", Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}), false, 0, 0},
        {"a JPEG cut before its frame", Jpeg(0xC0, 256, 256).substr(0, 16), false, 0, 0},
        {"a JPEG of height 0", Jpeg(0xC0, 0, 256), false, 0, 0},
        {"a web page", "<html>no tile here</html>", false, 0, 0},
        {"nothing", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(ReadPictureSize(c.bytes, w, h), c.read) << c.what;
        // The size is compared only after a successful read, so nothing is required of w and h
        // when the answer is false.
        if (c.read) {
            EXPECT_EQ(w, c.w) << c.what;
            EXPECT_EQ(h, c.h) << c.what;
        }
    }
}

}  // namespace
}  // namespace lumera
