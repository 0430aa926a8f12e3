/*
 * Runs the preferences, the device id, the random source and the form encoding against real files
 * in throwaway folders. The storage tests follow one path: write a file, good or damaged, load it
 * through the class under test, then read the bytes back or load them again in a new object, so
 * that nothing can pass from memory alone. LogCapture is set up before the load it watches,
 * because damage is reported while loading. The random and encoding tests need no files and
 * compare results directly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <vector>

#include "engine/file_util.h"
#include "engine/http.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/system_info.h"
#include "engine_fixture.h"

namespace lumera::testing {
namespace {

namespace fs = std::filesystem;

// A folder of its own for one test, gone when the object is. The process id keeps test programs
// running side by side apart, and the counter does the same for several folders within one
// process.
class TempDir {
  public:
    TempDir() {
        path = fs::temp_directory_path() /
               ("lumera-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can come round again, so remains of an earlier run under the same name are
        // cleared first.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    fs::path path;
    static inline int counter = 0;
};

// The result of the read is dropped: a failed read shows up as a mismatch in the caller's
// comparison.
std::string ReadAll(const std::string& path) {
    std::string text;
    files::Read(path, text);
    return text;
}

TEST(Preferences, KeepValuesAcrossRunsAndReplaceTheFileWhole) {
    TempDir dir;
    std::string path = dir / "prefs.json";
    {
        // The inner scope ends this object before the file is opened again, so the next one can
        // know the values only from disk.
        Preferences p(path);
        EXPECT_FALSE(p.HasKey("MainMusicLevel"));
        EXPECT_FLOAT_EQ(p.GetFloat("MainMusicLevel", 0.7f), 0.7f);
        p.SetFloat("MainMusicLevel", 0.25f);
        p.SetInt("TileCache", 1);
        ASSERT_TRUE(p.Save());
    }
    std::string first = ReadAll(path);
    {
        Preferences p(path);
        EXPECT_FLOAT_EQ(p.GetFloat("MainMusicLevel"), 0.25f);
        EXPECT_EQ(p.GetInt("TileCache"), 1);
        p.DeleteKey("TileCache");
        p.SetFloat("SFXsoundLevel", 1.0f);
        ASSERT_TRUE(p.Save());
    }
    EXPECT_NE(ReadAll(path), first);
    // The temporary file must not outlive a successful save.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    Preferences p(path);
    EXPECT_FALSE(p.HasKey("TileCache"));
    EXPECT_FLOAT_EQ(p.GetFloat("SFXsoundLevel"), 1.0f);

    // When the new file cannot be written, the old one stays as it was.
    std::string before = ReadAll(path);
    fs::create_directory(path + ".tmp");  // the temporary name is taken by a folder
    LogCapture logs;
    p.SetInt("TileCache", 0);
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(logs.Count(2), 1);
}

TEST(Preferences, ADamagedFileGivesTheDefaultsAndOneLogLine) {
    TempDir dir;
    // In turn: an object cut off before its brace, an empty file, valid JSON whose root is an
    // array, and bytes that are no JSON. Opening the stream truncates, so each round replaces what
    // the round before saved.
    for (const char* damaged : {"{\"MainMusicLevel\": 0.5", "", "[1, 2]", "\x01\x02garbage"}) {
        std::string path = dir / "prefs.json";
        std::ofstream(path, std::ios::binary) << damaged;
        LogCapture logs;
        Preferences p(path);
        EXPECT_FALSE(p.HasKey("MainMusicLevel")) << damaged;
        EXPECT_FLOAT_EQ(p.GetFloat("MainMusicLevel", 1.0f), 1.0f);
        EXPECT_EQ(logs.lines.size(), 1u) << damaged;
        p.SetFloat("MainMusicLevel", 0.5f);
        EXPECT_TRUE(p.Save());
        // Damage must not block later saves: a new object reads back the value just stored.
        EXPECT_FLOAT_EQ(Preferences(path).GetFloat("MainMusicLevel"), 0.5f);
    }
}

// Values of the wrong type and a file too big to be preferences are reset, and the log says which.
TEST(Preferences, ResetValuesAreNamedInTheLog) {
    TempDir dir;
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> named;    // in the one log line
        std::vector<std::string> unnamed;  // not in it
        bool musicKept;
    };
    // 200 KiB of spaces between the value and the closing brace leave the JSON valid, so size is
    // the one reason to refuse it.
    const std::string padding(200 * 1024, ' ');
    const Case cases[] = {
        {"wrong types",
         R"({"MainMusicLevel": 0.5, "SFXsoundLevel": "loud", "TileCache": [1], "Extra": null})",
         {"SFXsoundLevel", "TileCache", "Extra"},
         {"MainMusicLevel"},
         true},
        {"oversized",
         "{\"MainMusicLevel\": 0.5" + padding + "}",
         {"prefs.json", "larger"},
         {},
         false},
        {"all in order", R"({"MainMusicLevel": 0.5, "TileCache": 1})", {}, {}, true},
    };
    for (const Case& c : cases) {
        const std::string path = dir / "prefs.json";
        std::ofstream(path, std::ios::binary) << c.text;
        LogCapture logs;
        Preferences p(path);
        // A wrong type costs just its own key, so the music level beside it survives; an oversized
        // file is dropped whole, and its valid music level with it.
        EXPECT_EQ(p.HasKey("MainMusicLevel"), c.musicKept) << c.what;
        EXPECT_FALSE(p.HasKey("SFXsoundLevel")) << c.what;
        // A case that names no words expects no log line. Its word loops are then empty too, so
        // lines[0] below is not touched when there is none.
        ASSERT_EQ(logs.lines.size(), c.named.empty() ? 0u : 1u) << c.what;
        for (const std::string& word : c.named) {
            EXPECT_NE(logs.lines[0].second.find(word), std::string::npos)
                << c.what << ": " << word << " in " << logs.lines[0].second;
        }
        for (const std::string& word : c.unnamed) {
            EXPECT_EQ(logs.lines[0].second.find(word), std::string::npos)
                << c.what << ": " << word << " in " << logs.lines[0].second;
        }
    }
}

// A device id that cannot be read makes this device a new player: the old file is kept beside
// the new one, never over an earlier one, and one log line says where.
TEST(SystemInfo, ADamagedDeviceIdIsKeptBesideItsReplacement) {
    TempDir dir;
    const std::string data = dir / "data";
    fs::create_directories(data);
    const std::string idPath = data + "/device_id";
    // Lists the folder afresh at each call. The rfind from position 0 is a test for the prefix, so
    // device_id itself is left out.
    auto kept = [&data] {
        std::map<std::string, std::string> files;  // name -> contents
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("device_id.damaged-", 0) == 0) {
                files[name] = ReadAll(entry.path().string());
            }
        }
        return files;
    };
    std::set<std::string> contents;
    // In turn: stray bytes, an empty file, 8 digits, the right length of 32 but with a letter that
    // is no hex digit, and 33 digits, one too many.
    for (const std::string& damaged :
         {std::string("not a device id\x01\xff"), std::string(), std::string("0123abcd"),
          std::string(32, 'g'), std::string("0123456789abcdef0123456789abcdef0")}) {
        std::ofstream(idPath, std::ios::binary) << damaged;
        LogCapture logs;
        SystemInfo info;
        std::string error;
        ASSERT_TRUE(SystemInfo::Load(data, info, error)) << error;
        EXPECT_EQ(info.deviceUniqueIdentifier.size(), 32u);
        // The file holds the id and a newline, so a load has to accept that newline; the first
        // round of the last loop below relies on it.
        EXPECT_EQ(ReadAll(idPath), info.deviceUniqueIdentifier + "\n");
        // The expected set grows by one text a round. The five texts differ, so a kept file
        // written over by a later one would be missing from the comparison.
        contents.insert(damaged);
        std::set<std::string> keptContents;
        for (const auto& [name, text] : kept()) {
            keptContents.insert(text);
        }
        EXPECT_EQ(keptContents, contents) << "after '" << damaged << "'";
        ASSERT_EQ(logs.lines.size(), 1u) << damaged;
        EXPECT_NE(logs.lines[0].second.find("device_id.damaged-"), std::string::npos)
            << logs.lines[0].second;
    }
    // The sets above would hide a text kept twice; the count shows one file for each damaged id.
    EXPECT_EQ(kept().size(), 5u);
    // A good id, or none at all, is no damage.
    for (bool remove : {false, true}) {
        // The first round loads the good id left by the loop above; the second deletes it, and
        // Load makes a new one without a log line or a kept copy.
        if (remove) {
            fs::remove(idPath);
        }
        LogCapture logs;
        SystemInfo info;
        std::string error;
        ASSERT_TRUE(SystemInfo::Load(data, info, error)) << error;
        // The message after the check is evaluated only when it fails, and then there is a first
        // line to print.
        EXPECT_TRUE(logs.lines.empty()) << logs.lines[0].second;
        EXPECT_EQ(kept().size(), 5u);
    }
}

TEST(SystemInfo, MakesTheDeviceIdOnceAndReadsMemory) {
    TempDir dir;
    SystemInfo a;
    SystemInfo b;
    std::string error;
    // TempDir makes just its own folder, so this first load has to create "data" as well as the
    // id; the second finds both there.
    ASSERT_TRUE(SystemInfo::Load(dir / "data", a, error)) << error;
    ASSERT_TRUE(SystemInfo::Load(dir / "data", b, error)) << error;
    EXPECT_EQ(a.deviceUniqueIdentifier.size(), 32u);
    EXPECT_EQ(a.deviceUniqueIdentifier, b.deviceUniqueIdentifier);
    EXPECT_GT(a.systemMemorySize, 0);
    // Another folder gives another id: it belongs to the data folder, not to the machine.
    SystemInfo other;
    ASSERT_TRUE(SystemInfo::Load(dir / "elsewhere", other, error));
    EXPECT_NE(other.deviceUniqueIdentifier, a.deviceUniqueIdentifier);
    // A data folder that cannot exist is reported.
    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(SystemInfo::Load(dir / "file", other, error));
    EXPECT_FALSE(error.empty());
}

TEST(Random, RepeatsWithItsSeedAndMakesVersion4Guids) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 20; ++i) {
        // Whole numbers leave out the upper end, giving 3 to 6 here, while the float range below
        // may reach it. Both generators must be asked in the same order, since they are compared
        // draw by draw.
        int r = a.Range(3, 7);
        EXPECT_EQ(r, b.Range(3, 7));
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
        float f = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range gives its bound.
    EXPECT_EQ(a.Range(5, 5), 5);
    // The 4 that opens the third group is the version, and 8, 9, a or b opening the fourth is the
    // variant.
    std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string g = a.Guid();
        EXPECT_TRUE(std::regex_match(g, guid)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 50u);
    // Ids outlive the run: the same seed does not make them again.
    Random again(42);
    EXPECT_FALSE(seen.contains(again.Guid()));
}

TEST(Http, FormsAreEncodedInTheirOrder) {
    struct Case {
        std::string in, out;
    };
    // A space becomes %20, not a plus, and ñ is two bytes in UTF-8, each escaped by itself:
    // %C3%B1.
    for (const Case& c : std::vector<Case>{{"abcXYZ019-_.~", "abcXYZ019-_.~"},
                                           {"a b&c=d+e", "a%20b%26c%3Dd%2Be"},
                                           {"ñ/é", "%C3%B1%2F%C3%A9"},
                                           {"", ""}}) {
        EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
    }
    // Names are encoded as well as values. The & inside "1&2" becomes %26, so it cannot be taken
    // for the separator between fields.
    EXPECT_EQ(EncodeForm({{"ProductionServer", "Pro"}, {"version", "0.6"}, {"x y", "1&2"}}),
              "ProductionServer=Pro&version=0.6&x%20y=1%262");
}

}  // namespace
}  // namespace lumera::testing
