#pragma once
// Image files to RGBA pixels with SDL2_image. Safe to call from worker threads: it touches no
// renderer and no shared state.

#include <string>

#include "engine/render.h"

namespace lumera {

// Starts SDL2_image's decoders; call once on the main thread before any worker decodes.
void InitImageDecoders();

// PNG, JPEG or SVG; an SVG is rasterised at w x h (0 for its own size; one of them 0 keeps its
// shape). False with a log line when the file cannot be read or decoded.
bool DecodeImageFile(const std::string& path, int w, int h, RenderDevice::Image& out);
bool DecodeImageMemory(const std::string& bytes, RenderDevice::Image& out);

}  // namespace lumera
