#pragma once
// What a window's display offers OpenGL, found without loading an OpenGL driver: a processor's
// OpenGL (llvmpipe) maps some 60 MB of libraries and buffers into the process for good once a
// context has been made, even if the game then draws without it.

struct SDL_Window;

namespace lumera {

// True when the window's display can only have OpenGL rasterised on the processor: an X server
// with no direct rendering (neither DRI3 nor DRI2) and no vendor's own GLX (NV-GLX), as Xvfb
// or a remote display. False where a GPU may be there or the display is not X11, so that
// OpenGL is to be asked.
bool DisplayHasOnlyProcessorOpenGl(SDL_Window* window);

}  // namespace lumera
