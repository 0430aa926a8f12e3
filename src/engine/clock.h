#pragma once
// Game time. Frames are fixed steps of 1/60 s; the clock is injected, so tests and the drive tool
// run faster than real time and every machine sees the same motion.

#include <cstdint>

namespace lumera {

class GameClock {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    double time() const { return time_; }               // game seconds since the engine began
    double deltaTime() const { return kFrameSeconds; }  // of the current frame
    std::int64_t frameCount() const { return frames_; }
    // Seconds since the Unix epoch: the real wall clock, or a virtual one under test.
    double wallTime() const { return wallOffset_ + time_; }
    void SetWallTime(double epochSeconds) { wallOffset_ = epochSeconds - time_; }
    // Lets time pass without frames, as while the app is away.
    void Skip(double seconds) { wallOffset_ += seconds; }

    void Advance() {
        ++frames_;
        time_ = static_cast<double>(frames_) * kFrameSeconds;
    }

  private:
    double time_ = 0;
    double wallOffset_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace lumera
