#pragma once
// The engine the drive's in-process tests run on: the offscreen renderer at 1280x640, no sound,
// the HTTP client and preferences that are kept nowhere, drawn only when a command looks.

#include <memory>
#include <string>

#include "engine/engine.h"
#include "platform/curl_http_client.h"
#include "platform/sdl_render_device.h"

namespace lumera {

// Null with the reason in `error` when the renderer cannot start.
inline std::unique_ptr<Engine> MakeOffscreenEngine(std::string& error) {
    EngineServices services;
    auto device = SdlRenderDevice::Offscreen(1280, 640, error);
    if (!device) {
        return nullptr;
    }
    services.render = std::move(device);
    services.audio = MakeSilentAudioDevice();
    services.http = std::make_unique<CurlHttpClient>();
    services.prefs = std::make_unique<Preferences>("");
    auto engine = std::make_unique<Engine>(std::move(services));
    engine->SetAutoDraw(false);
    return engine;
}

}  // namespace lumera
