/*
 * Asks the X server behind an SDL window which direct rendering extensions it has, and answers
 * true only if it could ask and found none. Every doubtful case, such as a null window or Xlib not
 * being loaded, gives false.
 */
#include "platform/display_opengl.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <initializer_list>

namespace lumera {

bool DisplayHasOnlyProcessorOpenGl(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) == SDL_FALSE ||
        info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr) {
        return false;
    }
    // SDL has Xlib loaded for its window; the query takes the same library, and loads nothing.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (xlib == nullptr) {
        return false;
    }
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    bool only = query != nullptr;
    // One extension found settles the answer: with DRI3 present, only turns false and the other
    // names are not queried.
    for (const char* gpu : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (only && query(info.info.x11.display, gpu, &opcode, &event, &error) != 0) {
            only = false;
        }
    }
    dlclose(xlib);
    return only;
#else
    (void)window;
    return false;
#endif
}

}  // namespace lumera
