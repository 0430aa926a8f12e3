#pragma once
// Image files to RGBA pixels with SDL2_image. Safe to call from worker threads: it touches no
// renderer and no shared state.

#include <string>

#include "engine/render.h"

namespace lumera {

// Starts SDL2_image's decoders; call once on the main thread before any worker decodes.
void InitImageDecoders();

// PNG, JPEG or SVG; an SVG is rasterised at w x h (0 for its own size; one of them 0 keeps its
// shape), and a PNG or JPEG larger than that is scaled down to fit it, so that no more pixels
// are kept than are asked for. False with a log line when the file cannot be read or decoded.
bool DecodeImageFile(const std::string& path, int w, int h, RenderDevice::Image& out);
bool DecodeImageMemory(const std::string& bytes, RenderDevice::Image& out);

// Whether a path names an SVG file, by its extension.
bool IsSvgPath(const std::string& path);
// The size DecodeImageFile would give an SVG asked at w x h, read from its <svg> tag without
// rasterising it. False when the tag gives no plain pixel size (the file must then be decoded).
bool MeasureSvgFile(const std::string& path, int w, int h, int& outW, int& outH);
// The same for the text of an SVG file.
bool MeasureSvgText(const std::string& text, int w, int h, int& outW, int& outH);

}  // namespace lumera
