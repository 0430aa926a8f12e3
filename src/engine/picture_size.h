#pragma once
// The pixel size a PNG or JPEG file declares in its header, read from the bytes without decoding
// them: a picture can be refused for its size before a decoder allocates it.

#include <string_view>

namespace lumera {

// True with the width and height for a PNG (from its header chunk) or a JPEG (from its first
// frame header); false for anything else, or when the header is cut short.
bool ReadPictureSize(std::string_view bytes, int& width, int& height);

}  // namespace lumera
