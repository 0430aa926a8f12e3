// A short fixed set of seeded random players over the whole game: on a healthy service what a
// fresh client loads must equal what the last one held; on a stormy one nothing may crash, hang
// or leak (the sanitizers and the watchdog see to those).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "play/play_game.h"

namespace lumera::play {
namespace {

namespace fs = std::filesystem;

struct Case {
    std::uint64_t seed;
    bool stormy;
    double gameSeconds;
};

class PlayTest : public ::testing::TestWithParam<Case> {};

TEST_P(PlayTest, PlaysWithoutFault) {
    const Case& c = GetParam();
    fs::path dir = fs::temp_directory_path() /
                   ("lumera-play-" + std::to_string(::getpid()) + "-" + std::to_string(c.seed));
    fs::remove_all(dir);
    fs::create_directories(dir);
    PlaySettings settings;
    settings.seed = c.seed;
    settings.gameSeconds = c.gameSeconds;
    settings.chaos = c.stormy ? Chaos::Stormy() : Chaos::Healthy();
    settings.dataDir = dir.string();
    PlayReport report = PlayRandomly(settings);
    std::cout << "seed " << c.seed << (c.stormy ? " stormy: " : " healthy: ") << report.Summary()
              << "\n";
    EXPECT_TRUE(report.faults.empty()) << report.Summary();
    EXPECT_GT(report.commands, 10);
    if (c.stormy) {
        const auto& r = report.replies;
        EXPECT_GT(r.delayed + r.lost + r.lostReplies + r.failed + r.cut + r.garbled + r.hung, 0);
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayTest,
                         ::testing::Values(Case{1, false, 40}, Case{2, false, 40},
                                           Case{3, true, 40}, Case{4, true, 40}),
                         [](const auto& info) {
                             return (info.param.stormy ? "Stormy" : "Healthy") +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace lumera::play
