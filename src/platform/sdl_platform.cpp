/*
 * Runs the desktop window and the frame loop. Open sets up SDL, the window and the drawing device;
 * Run then alternates between gathering events and stepping the engine. Handle translates each SDL
 * event: pointer, touch and key events go into the feeder, which is applied to the engine's input
 * before every step, while window events pause, redraw or quit. Mouse and touch positions are
 * first mapped from window to logical coordinates, which needs the drawing device to be alive even
 * after it has been handed over.
 */
#include "platform/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/engine.h"
#include "engine/log.h"
#include "platform/sdl_render_device.h"

namespace lumera {
namespace {

using Clock = std::chrono::steady_clock;
// The frame length in the clock's own ticks, so that it can be added to a time point directly; any
// fraction of a tick is cut off.
constexpr auto kFrame = std::chrono::duration_cast<Clock::duration>(
    std::chrono::duration<double>(GameClock::kFrameSeconds));
// After a stall (a dragged window, a slow frame) at most this many frames catch up.
constexpr int kMaxCatchUp = 4;

}  // namespace

// On failure the error is filled in and null returned. Once the platform object exists, its
// destructor cleans up whatever was opened, so the later early returns need no cleanup of their
// own.
std::unique_ptr<SdlPlatform> SdlPlatform::Open(const WindowOptions& options, std::string& error) {
    // Touches arrive as fingers; SDL must not also turn them into mouse clicks, nor the mouse
    // into touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Draw calls are gathered and sent together, even when the driver is chosen by name.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // No platform object exists yet, so a failure here does not run the destructor's matching
    // quit.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    platform->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (platform->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(platform->window_, 320, 160);
    platform->ownDevice_ = SdlRenderDevice::ForWindow(platform->window_, error);
    if (platform->ownDevice_ == nullptr) {
        return nullptr;
    }
    // Kept as a plain pointer because TakeRenderDevice empties ownDevice_, while ToLogical still
    // needs the device's size.
    platform->device_ = platform->ownDevice_.get();
    // SDL sends text events only while text input is on; typed characters reach the feeder through
    // them.
    SDL_StartTextInput();
    return platform;
}

// A device that was never taken goes first, because its renderer belongs to the window. One that
// was taken must already have been destroyed by its owner.
SdlPlatform::~SdlPlatform() {
    ownDevice_.reset();
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// A second call returns null, since the first moved the device out.
std::unique_ptr<SdlRenderDevice> SdlPlatform::TakeRenderDevice() {
    return std::move(ownDevice_);
}

// Passes both the window's size and the device's size, because on a high-density display the
// window can have more pixels than window units.
ScreenPoint SdlPlatform::ToLogical(Engine& engine, double windowX, double windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return WindowToLogical(windowX, windowY, ww, wh, device_->width(), device_->height(),
                           engine.logicalViewport(), engine.pixelScale());
}

// Gives a touch a small engine id that it keeps until its release. Only a press may create one; a
// movement or release of an unknown finger gets -1, which the caller drops.
int SdlPlatform::FingerFor(long long sdlFinger, bool create) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) {
        return it->second;
    }
    if (!create) {
        return -1;
    }
    int id = nextFinger_++;
    // Ids count up from 1 and return to 1 before reaching the first wheel finger, so a touch never
    // takes that id or a higher one.
    if (nextFinger_ >= TouchFeeder::kWheelFingers[0]) {
        nextFinger_ = 1;
    }
    fingers_[sdlFinger] = id;
    return id;
}

void SdlPlatform::Handle(const SDL_Event& e, Engine& engine) {
    switch (e.type) {
        case SDL_QUIT:
            engine.Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Minimising and hiding can both be reported for one action; the flag makes
                    // the engine pause once, and the matching test below resumes it once.
                    if (!minimised_) {
                        minimised_ = true;
                        engine.Pause(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimised_) {
                        minimised_ = false;
                        engine.Pause(false);
                    }
                    engine.RequestRedraw();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED:
                    engine.RequestRedraw();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A finger lifted outside the window never reports its release.
                    if (mouseDown_) {
                        // Released at the last known position, as this event carries none.
                        // Clearing the flag makes a late button-up do nothing.
                        feeder_.Up(TouchFeeder::kMouseFinger, pointer_);
                        mouseDown_ = false;
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                pointer_ = ToLogical(engine, e.button.x, e.button.y);
                feeder_.Down(TouchFeeder::kMouseFinger, pointer_);
                mouseDown_ = true;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                // The position is tracked with no button held too, since the wheel uses it as its
                // place.
                pointer_ = ToLogical(engine, e.motion.x, e.motion.y);
                if (mouseDown_) {
                    feeder_.Move(TouchFeeder::kMouseFinger, pointer_);
                }
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // Only a release whose press was seen, and not already ended by a loss of focus, is
            // passed on.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                mouseDown_) {
                pointer_ = ToLogical(engine, e.button.x, e.button.y);
                feeder_.Up(TouchFeeder::kMouseFinger, pointer_);
                mouseDown_ = false;
            }
            break;
        case SDL_MOUSEWHEEL:
            // The wheel is ignored while the left button is held, so the two never feed gestures
            // at once.
            if (e.wheel.which != SDL_TOUCH_MOUSEID && !mouseDown_) {
                double notches = e.wheel.preciseY;
                // SDL reports flipped scrolling with the opposite sign; negating it restores the
                // usual direction.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                    notches = -notches;
                }
                feeder_.Wheel(pointer_, notches);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            // SDL gives touches as fractions of the window, so x = 0.5 in a 1280-wide window
            // becomes 640 before mapping.
            ScreenPoint at = ToLogical(engine, e.tfinger.x * ww, e.tfinger.y * wh);
            int id =
                FingerFor(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            if (id < 0) {
                break;
            }
            if (e.type == SDL_FINGERDOWN) {
                feeder_.Down(id, at);
            } else if (e.type == SDL_FINGERMOTION) {
                feeder_.Move(id, at);
            } else {
                feeder_.Up(id, at);
                // Forgotten after the release is fed, so a later press with the same SDL id gets a
                // fresh engine id.
                fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
            }
            break;
        }
        case SDL_TEXTINPUT:
            feeder_.Type(e.text.text);
            break;
        case SDL_KEYDOWN:
            // Only editing and navigation keys are taken here; printable characters come as text
            // input, and handling them here as well would enter them twice.
            switch (e.key.keysym.sym) {
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    feeder_.Press(Key::Enter);
                    break;
                case SDLK_ESCAPE:
                    feeder_.Press(Key::Escape);
                    break;
                case SDLK_BACKSPACE:
                    feeder_.Press(Key::Backspace);
                    break;
                case SDLK_TAB:
                    feeder_.Press(Key::Tab);
                    break;
                case SDLK_LEFT:
                    feeder_.Press(Key::Left);
                    break;
                case SDLK_RIGHT:
                    feeder_.Press(Key::Right);
                    break;
                case SDLK_UP:
                    feeder_.Press(Key::Up);
                    break;
                case SDLK_DOWN:
                    feeder_.Press(Key::Down);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// Here `next` is the time the coming frame is due. It advances by whole frame lengths rather than
// from the time of waking, so small delays do not add up.
void SdlPlatform::Run(Engine& engine) {
    auto next = Clock::now();
    bool running = true;
    while (running) {
        // Gather events until the next frame is due, sleeping in between.
        SDL_Event event;
        for (;;) {
            while (SDL_PollEvent(&event) != 0) {
                Handle(event, engine);
            }
            auto now = Clock::now();
            if (minimised_) {
                // The paused engine runs only host calls; a few frames a second are plenty.
                SDL_WaitEventTimeout(nullptr, 250);
                // Restarting the schedule keeps the time spent minimised from counting as missed
                // frames.
                next = Clock::now();
                break;
            }
            if (now >= next) {
                break;
            }
            // Rounded up: waking a little late keeps the pace without spinning.
            auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
            // With a null event SDL leaves what woke it in the queue, so the poll at the top of
            // the loop still handles it.
            SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
        }

        int due = 0;
        auto now = Clock::now();
        // At 60 Hz, waking 100 ms late runs four frames and moves `next` on by about 67 ms; the
        // remaining 33 ms are dropped below.
        while (next <= now && due < kMaxCatchUp) {
            next += kFrame;
            ++due;
        }
        if (next <= now) {
            next = now + kFrame;  // too far behind: drop the rest rather than race
        }
        if (minimised_) {
            due = 1;
        }
        // Each frame draws itself when something changed.
        for (int i = 0; i < due && running; ++i) {
            // Applied before each step, catch-up frames included, so every step has its own input.
            // A false result from Step ends the run at once, skipping any frames still due.
            feeder_.ApplyFrame(engine.input());
            running = engine.Step();
        }
    }
}

}  // namespace lumera
