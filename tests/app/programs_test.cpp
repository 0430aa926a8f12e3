// The programs as a user starts them: bad starts give one line and a non-zero status, and the
// drive answers each command with one JSON line.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace lumera {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs a shell command line with the given stdin text.
Outcome RunCommand(const std::string& command, const std::string& input, const fs::path& dir) {
    fs::path in = dir / "in.txt", out = dir / "out.txt", err = dir / "err.txt";
    std::ofstream(in) << input;
    int raw = std::system(
        (command + " <" + in.string() + " >" + out.string() + " 2>" + err.string()).c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::stringstream so, se;
    so << std::ifstream(out).rdbuf();
    se << std::ifstream(err).rdbuf();
    o.out = so.str();
    o.err = se.str();
    return o;
}

int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class ProgramsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lumera-programs-" + std::to_string(::getpid()));
        fs::create_directories(dir / "data");
        std::ofstream(dir / "file") << "x";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Data() const { return " --data-dir " + (dir / "data").string(); }
    fs::path dir;
};

TEST_F(ProgramsTest, BadStartsSayWhyInOneLine) {
    const std::string lumera = LUMERA_BIN, drive = LUMERA_DRIVE_BIN;
    const std::vector<std::string> commands = {
        lumera + " --bogus",
        lumera + " --size 12" + Data(),
        drive + " --seed x",
        lumera + " --data-dir " + (dir / "file" / "sub").string(),
        drive + " --data-dir " + (dir / "file").string(),
        "LUMERA_ASSETS=" + (dir / "none").string() + " " + lumera + Data(),
        "LUMERA_ASSETS=" + (dir / "none").string() + " " + drive + Data(),
        "SDL_VIDEODRIVER=no-such-display " + lumera + Data(),
        // An asset folder without the world map.
        "LUMERA_ASSETS=" + dir.string() + " " + lumera + Data(),
        "LUMERA_ASSETS=" + dir.string() + " " + drive + Data(),
    };
    for (const std::string& command : commands) {
        Outcome o = RunCommand(command, "", dir);
        EXPECT_NE(o.status, 0) << command;
        EXPECT_EQ(Lines(o.err), 1) << command << "\n" << o.err;
        EXPECT_NE(o.err.find("lumera"), std::string::npos) << o.err;
        EXPECT_TRUE(o.out.empty()) << command;
    }
}

TEST_F(ProgramsTest, HelpSucceeds) {
    Outcome o = RunCommand(std::string(LUMERA_BIN) + " --help", "", dir);
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("--tile-url"), std::string::npos);
}

TEST_F(ProgramsTest, TheDriveAnswersEachLineWithJson) {
    std::string shot = (dir / "shot.png").string();
    // The game's assets when the tree has them; an empty folder does for the plain scene.
    fs::path assets = fs::path(LUMERA_SOURCE_DIR) / "assets";
    if (!fs::is_directory(assets)) {
        assets = dir / "assets";
        fs::create_directories(assets);
    }
    Outcome o = RunCommand(
        "LUMERA_ASSETS=" + assets.string() + " " + LUMERA_DRIVE_BIN + Data() + " --seed 7",
        "until \"World\" 30\n\nsee\nshot " + shot +
            "\nnonsense\nwait 0.1\nlook 48.85 2.35 -300\nsee\nlook 0 0 5\n",
        dir);
    EXPECT_EQ(o.status, 0) << o.err;
    std::istringstream lines(o.out);
    std::vector<nlohmann::json> answers;
    for (std::string line; std::getline(lines, line);) {
        answers.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(answers.size(), 8u) << o.out;
    EXPECT_TRUE(answers[0]["ok"]);
    EXPECT_TRUE(answers[1]["ok"]);
    EXPECT_TRUE(answers[1].contains("texts"));
    EXPECT_TRUE(answers[2]["ok"]);
    EXPECT_FALSE(answers[3]["ok"]);
    EXPECT_TRUE(answers[4]["ok"]);
    // The camera goes where it is told, and reads back as latitude, longitude and height.
    EXPECT_TRUE(answers[5]["ok"]);
    const auto& camera = answers[6]["camera"];
    ASSERT_EQ(camera.size(), 3u) << answers[6].dump();
    EXPECT_NEAR(camera[0].get<double>(), 48.85, 1e-9);
    EXPECT_NEAR(camera[1].get<double>(), 2.35, 1e-9);
    EXPECT_EQ(camera[2].get<double>(), -300);
    EXPECT_FALSE(answers[7]["ok"]);  // the camera looks down from negative z
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 1000u);
}

}  // namespace
}  // namespace lumera
