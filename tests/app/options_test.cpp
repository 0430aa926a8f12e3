// The command line: every mistake is one line and a non-zero status.

#include <gtest/gtest.h>

#include <sstream>

#include "app/options.h"

namespace lumera {
namespace {

// Runs the command line parser without starting a program and keeps all it gives: the status, the
// options and what it wrote to either stream. `Parse` fills a `Parsed` by passing string streams
// in place of the real output, so a test can check the wording as well as the result. An empty
// status means that the program should go on, while a status with a value means that it should end
// with it. The program's name is an input too, because `lumera` and `lumera-drive` do not take the
// same options.
struct Parsed {
    std::optional<int> status;
    AppOptions options;
    std::string out, err;
};

Parsed Parse(const std::string& program, const std::vector<std::string>& args) {
    Parsed p;
    std::ostringstream out, err;
    p.status = ParseOptions(program, args, p.options, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

TEST(Options, GoodOptionsAreRead) {
    auto p = Parse("lumera", {"--server", "https://game.example/", "--tile-url",
                              "https://tiles.example/{z}/{x}/{y}.jpg", "--data-dir", "/tmp/d",
                              "--size", "1600x800", "--no-host"});
    // Tests whether there is a status at all, not its value: a status of 0 would fail here too.
    ASSERT_FALSE(p.status) << p.err;
    EXPECT_EQ(p.options.server, "https://game.example/");
    EXPECT_EQ(p.options.notifyServer, "https://game.example/");  // defaults to the server
    EXPECT_EQ(p.options.tileUrl, "https://tiles.example/{z}/{x}/{y}.jpg");
    EXPECT_EQ(p.options.dataDir, "/tmp/d");
    EXPECT_EQ(p.options.width, 1600);
    EXPECT_EQ(p.options.height, 800);
    EXPECT_TRUE(p.options.noHost);

    // Here the notify server is given on its own and must be kept as it is, while the size is left
    // out and falls back to its default.
    auto d = Parse("lumera-drive", {"--seed", "42", "--notify-server", "http://127.0.0.1:9/"});
    ASSERT_FALSE(d.status) << d.err;
    EXPECT_EQ(d.options.seed, 42u);
    EXPECT_TRUE(d.options.seedGiven);
    EXPECT_EQ(d.options.notifyServer, "http://127.0.0.1:9/");
    EXPECT_EQ(d.options.width, 1280);
}

TEST(Options, HelpListsTheOptionsAndSucceeds) {
    auto p = Parse("lumera", {"--help"});
    // Has to stop the test when it fails, since the next line reads the value of the optional.
    ASSERT_TRUE(p.status);
    EXPECT_EQ(*p.status, 0);
    for (const char* option :
         {"--server", "--notify-server", "--tile-url", "--data-dir", "--size", "--no-host"}) {
        EXPECT_NE(p.out.find(option), std::string::npos) << option;
    }
    // The help is made for the program that asks: the seed shows up for `lumera-drive` alone.
    EXPECT_EQ(p.out.find("--seed"), std::string::npos);
    EXPECT_NE(Parse("lumera-drive", {"--help"}).out.find("--seed"), std::string::npos);
}

TEST(Options, EachMistakeIsOneLine) {
    // Some of these fail for a reason that is easy to miss: the tile URL lacks `{y}`, `100x50` is
    // well formed but still refused as a size, `--no-host` is a switch and takes no value, and
    // `--seed 3` is wrong only because `lumera` has no such option.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"lumera", {"--bogus"}},
        {"lumera", {"extra"}},
        {"lumera", {"--server"}},
        {"lumera", {"--server", "game.example"}},
        {"lumera", {"--server", "ftp://game.example"}},
        {"lumera", {"--tile-url", "https://tiles.example/{z}/{x}.png"}},
        {"lumera", {"--size", "big"}},
        {"lumera", {"--size", "100x50"}},
        {"lumera", {"--size", "1280x"}},
        {"lumera", {"--seed", "3"}},
        {"lumera", {"--no-host=maybe"}},
        {"lumera-drive", {"--seed", "-4"}},
        {"lumera-drive", {"--seed", "many"}},
    };
    for (const auto& [program, args] : cases) {
        auto p = Parse(program, args);
        std::string shown = args.empty() ? "" : args.front();
        ASSERT_TRUE(p.status) << shown;
        EXPECT_NE(*p.status, 0) << shown;
        // `rfind` from position 0 can match only at the very start, so this checks that the
        // message begins with the program's name.
        EXPECT_EQ(p.err.rfind(program + ": ", 0), 0u) << p.err;
        // One line break means one whole line: a message without its end would count 0, and one
        // with a usage text below it more than 1.
        EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
        EXPECT_TRUE(p.out.empty());
    }
}

}  // namespace
}  // namespace lumera
