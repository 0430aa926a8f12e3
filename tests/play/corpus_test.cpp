// Replays the fuzzers' corpora under the normal build: every reply body the reply fuzzer keeps,
// and every host text kept beside it, sent to the running game by each of the host's methods.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene.h"
#include "play/play_game.h"
#include "state/host_activity.h"

// C linkage, because the fuzzing library calls this entry point by its unmangled name. Declared
// here, it can be called by the test as an ordinary function, one stored body at a time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace lumera::play {
namespace {

namespace fs = std::filesystem;

// Reads each file whole into a pair of file name and contents. Binary mode keeps the bytes as they
// were stored, and the name goes along so that a failure can say which file caused it. A missing
// folder makes directory_iterator throw, which fails the test.
std::vector<std::pair<std::string, std::string>> Corpus(const std::string& name) {
    std::vector<std::pair<std::string, std::string>> out;
    fs::path dir = fs::path(LUMERA_SOURCE_DIR) / "tools" / "fuzz" / "corpus" / name;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        out.emplace_back(entry.path().filename().string(), text.str());
    }
    // A directory is listed in no fixed order. Sorting by name gives the same sequence on each
    // run, which matters for the host texts, since they all go to one running game.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Corpus, ReplyBodiesAreReadSafely) {
    auto corpus = Corpus("reply");
    // An empty folder would otherwise pass with nothing replayed.
    ASSERT_FALSE(corpus.empty());
    for (const auto& [name, body] : corpus) {
        SCOPED_TRACE(name);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    }
}

TEST(Corpus, HostTextsLeaveTheGameRunning) {
    auto corpus = Corpus("host");
    ASSERT_FALSE(corpus.empty());
    fs::path dir = fs::temp_directory_path() / ("lumera-corpus-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The inner block ends the game before remove_all takes its data folder away.
        PlayGame game(dir.string(), 5);
        ASSERT_TRUE(game.ok()) << game.error();
        ASSERT_TRUE(game.WaitForLoad(60));
        static const char* methods[] = {"FinishedLoggedIn",
                                        "AfterVideoAdReward",
                                        "AfterVideoAdCheck",
                                        "ReceiveRPCtoPlayerBeingAttacked",
                                        "ReceiveRPCtoPlayerWhoDefended",
                                        "ReceiveRPCtoPlayerWhoLostCity"};
        std::string city = game.Hold().cities.empty() ? "none" : game.Hold().cities.begin()->first;
        for (const auto& [name, raw] : corpus) {
            // "{city}" stands for one of the player's cities.
            std::string text = raw;
            // Searches again from the start after each replacement, so with city c1 the text
            // "{city}*{city}" becomes "c1*c1".
            for (std::size_t at; (at = text.find("{city}")) != std::string::npos;) {
                text.replace(at, 6, city);
            }
            for (const char* method : methods) {
                SCOPED_TRACE(name + " by " + method);
                Engine* engine = &game.engine();
                std::string m = method;
                // The lambda runs later, so it holds its own copies of the method and the text.
                // The wait below gives the engine frames in which to run it.
                engine->Post([engine, m, text] {
                    GameObject* target = engine->scene()->Find("PersistentObject");
                    ASSERT_NE(target, nullptr);
                    for (const auto& component : target->components()) {
                        if (auto* r = dynamic_cast<HostMessageReceiver*>(component.get())) {
                            r->OnHostMessage(m, text);
                        }
                    }
                });
                EXPECT_TRUE(game.drive().Run("wait 0.2")["ok"]);
            }
        }
        EXPECT_FALSE(game.drive().quit());
        EXPECT_TRUE(game.drive().Run("see")["ok"]);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lumera::play
