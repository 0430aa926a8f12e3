// The data and asset folders.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/launch.h"
#include "engine/log.h"

namespace lumera {
namespace {

namespace fs = std::filesystem;

// Checks how the program finds and prepares its folders, each test in a temporary folder of its
// process that is removed afterwards. Some tests put a file or a folder in the way to force a
// failure, and then look at the message or the log. Others change environment variables or the
// log's sink, which belong to the whole process, so what they change can reach the tests that run
// after them.
class FoldersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("lumera-launch-" + std::to_string(::getpid()));
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(FoldersTest, TheDataFolderIsMadeAndChecked) {
    std::string error;
    // Neither `a` nor `b` exists yet, so the missing parents have to be made too.
    EXPECT_TRUE(PrepareDataDir((root / "a" / "b").string(), error)) << error;
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
    EXPECT_TRUE(fs::is_empty(root / "a" / "b"));  // the write check leaves nothing behind

    // A plain file where a folder is wanted: it can be neither used as the data folder nor given a
    // subfolder, and the message has to name the path.
    std::ofstream(root / "file") << "x";
    EXPECT_FALSE(PrepareDataDir((root / "file").string(), error));
    EXPECT_NE(error.find((root / "file").string()), std::string::npos);
    // Emptied so that the message of the failure before cannot pass for the next one.
    error.clear();
    EXPECT_FALSE(PrepareDataDir((root / "file" / "sub").string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(FoldersTest, TheDataFolderKeepsTheDeviceAndItsPreferences) {
    AppOptions options;
    options.dataDir = (root / "profile").string();
    std::string error;
    EngineServices first;
    ASSERT_TRUE(PrepareServices(options, first, error)) << error;
    EXPECT_FALSE(first.system.deviceUniqueIdentifier.empty());
    EXPECT_GT(first.system.systemMemorySize, 0);
    EXPECT_TRUE(first.http);
    first.prefs->SetFloat("MainMusicLevel", 0.25f);
    // `first` is still alive when `second` is prepared, so the value must reach the disk through
    // this call and not through a destructor.
    ASSERT_TRUE(first.prefs->Save());

    EngineServices second;
    ASSERT_TRUE(PrepareServices(options, second, error)) << error;
    // The identifier was made on the first start and has to be found again in the same folder; a
    // new one would make this look like another device.
    EXPECT_EQ(second.system.deviceUniqueIdentifier, first.system.deviceUniqueIdentifier);
    EXPECT_FLOAT_EQ(second.prefs->GetFloat("MainMusicLevel"), 0.25f);
}

TEST_F(FoldersTest, PreferencesThatCannotBeWrittenOrReadFailSoftly) {
    std::vector<std::string> lines;
    log::SetSink([&](int, const std::string& line) { lines.push_back(line); });
    // A folder with the file's own name makes the write fail for every user, where missing
    // permissions would not stop root.
    fs::create_directories(root / "blocked" / "preferences.json");  // a folder in the way
    Preferences blocked((root / "blocked" / "preferences.json").string());
    blocked.SetInt("TileCache", 1);
    EXPECT_FALSE(blocked.Save());
    EXPECT_FALSE(lines.empty());

    std::ofstream(root / "damaged.json") << "{not json";
    lines.clear();
    Preferences damaged((root / "damaged.json").string());
    EXPECT_FALSE(damaged.HasKey("TileCache"));
    // A damaged file counts as one without keys, so the caller's default comes back, and the log
    // tells of the damage.
    EXPECT_EQ(damaged.GetInt("TileCache", 7), 7);
    EXPECT_FALSE(lines.empty());
    // The sink refers to the local `lines`, so it has to go before the test returns, or the next
    // log line would write to a dead vector.
    log::SetSink(nullptr);
}

TEST_F(FoldersTest, TheDefaultDataFolderFollowsXdg) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the text `getenv` points to may change with the next `setenv`.
    // Afterwards the old pointer only tells whether the variable was set.
    std::string saved = oldXdg != nullptr ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(DefaultDataDir(), "/srv/data/lumera");
    // Without the XDG variable the folder falls back to the usual place under HOME.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/zoe", 1);
    EXPECT_EQ(DefaultDataDir(), "/home/zoe/.local/share/lumera");
    if (oldXdg != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    }
}

TEST_F(FoldersTest, AMissingAssetFolderIsNamed) {
    const char* old = std::getenv("LUMERA_ASSETS");
    std::string saved = old != nullptr ? old : "";
    std::string error;
    setenv("LUMERA_ASSETS", (root / "nowhere").c_str(), 1);
    // An empty path means failure; the reason is in `error` and names the folder that was asked
    // for.
    EXPECT_EQ(FindAssetDir(error), "");
    EXPECT_NE(error.find("nowhere"), std::string::npos);
    setenv("LUMERA_ASSETS", root.c_str(), 1);
    // The folder is empty at this point, so being there is enough: its contents are not checked at
    // this step.
    EXPECT_EQ(FindAssetDir(error), root.string());
    if (old != nullptr) {
        setenv("LUMERA_ASSETS", saved.c_str(), 1);
    } else {
        // Unset again and not set to an empty text, since the two are different states for
        // `getenv`.
        unsetenv("LUMERA_ASSETS");
    }
}

}  // namespace
}  // namespace lumera
