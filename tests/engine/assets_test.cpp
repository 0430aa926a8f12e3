/*
 * Runs an AssetLoader on a small tree of files written to the temporary directory, with a render
 * device that draws nothing. A load is requested first and completes only inside Poll, so the
 * tests pass their handles through Finish before reading a result. Each load adds a use and each
 * Release takes one away; the tests follow that count through sharing, failure and early release.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets.h"
#include "engine_fixture.h"

namespace lumera::testing {
namespace {

namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
  protected:
    // The process id keeps the directories of test programs running at once apart.
    AssetsTest()
        : root(fs::temp_directory_path() / ("lumera-assets-" + std::to_string(::getpid()))),
          device(MakeNullRenderDevice(1280, 640)) {
        fs::create_directories(root / "art");
        std::ofstream(root / "art/gold.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="40"></svg>)";
        std::ofstream(root / "art/tower.model.json") << R"({"name": "tower"})";
        // Lies beside the root, not in it, so that "../outside.svg" names a file that does exist
        // and its refusal is due to the path.
        std::ofstream(fs::temp_directory_path() / "outside.svg") << "<svg/>";
        loader = std::make_unique<AssetLoader>(root.string(), *device);
        loader->RegisterTemplateReader(
            ".model.json",
            [](const std::string& ref, const std::string& text, std::string& error) -> TemplatePtr {
                // Gives the reader a failure of its own: null together with an error text.
                if (text.find("tower") == std::string::npos) {
                    error = "no tower in " + ref;
                    return nullptr;
                }
                return std::make_shared<FunctionTemplate>(
                    [](Scene& s, Transform* parent) { return s.CreateObject("tower", parent); });
            });
    }
    ~AssetsTest() override {
        // The loader goes before the files it reads and, as the device is still a live member,
        // before the device it refers to.
        loader.reset();
        fs::remove_all(root);
    }
    // Polls as the engine's frames would, until the handle completes.
    bool Finish(const AssetHandlePtr& h) {
        // At most 500 rounds of 2 ms, so a load that never completes gives false after a second or
        // so instead of hanging the test.
        for (int i = 0; i < 500 && !h->isDone; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            loader->Poll();
        }
        return h->isDone;
    }
    fs::path root;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<AssetLoader> loader;
};

TEST_F(AssetsTest, LoadsOfOneReferenceShareAHandleAndCountUses) {
    AssetHandlePtr a = loader->LoadSpriteAsync("art/gold.svg");
    AssetHandlePtr b = loader->LoadSpriteAsync("art/gold.svg");
    EXPECT_EQ(a, b);
    EXPECT_EQ(loader->useCount("art/gold.svg"), 2);
    EXPECT_FALSE(a->isDone);  // finished only by a poll on the main thread
    ASSERT_TRUE(Finish(a));
    EXPECT_EQ(a->status, AssetStatus::Succeeded);
    ASSERT_TRUE(a->sprite);
    EXPECT_EQ(a->sprite->texture->width(), 48);
    EXPECT_EQ(a->sprite->texture->height(), 40);
    EXPECT_EQ(loader->LoadSpriteAsync("art/gold.svg"), a);  // a loaded one is shared too

    // Three loads were made, counting the one on the line above, so two releases leave a count of
    // 1.
    loader->Release(a);
    loader->Release(a);
    EXPECT_EQ(loader->useCount("art/gold.svg"), 1);
    loader->Release(a);
    EXPECT_EQ(loader->useCount("art/gold.svg"), 0);
    EXPECT_EQ(loader->loadedCount(), 0);
    LogCapture logs;
    loader->Release(a);  // once too often: ignored, with a warning
    EXPECT_EQ(logs.Count(1), 1);
    // After the last release the next load is a fresh one.
    AssetHandlePtr again = loader->LoadSpriteAsync("art/gold.svg", 96, 80);
    // The comparison is sound because a still holds the old handle, so its address cannot be
    // reused for the new one.
    EXPECT_NE(again, a);
    ASSERT_TRUE(Finish(again));
    // The requested size replaces the 48 by 40 written in the SVG.
    EXPECT_EQ(again->sprite->texture->width(), 96);
}

TEST_F(AssetsTest, FailuresAreReportedAndARetryAfterReleaseLoadsAgain) {
    LogCapture logs;
    // The file itself is good; one failure is injected, which is why the retry below succeeds.
    loader->FailNext("art/tower.model.json", 1);
    AssetHandlePtr h = loader->LoadTemplateAsync("art/tower.model.json");
    ASSERT_TRUE(Finish(h));
    EXPECT_EQ(h->status, AssetStatus::Failed);
    EXPECT_FALSE(h->objectTemplate);
    EXPECT_FALSE(h->error.empty());
    EXPECT_EQ(loader->useCount("art/tower.model.json"), 1);  // counted until given back
    loader->Release(h);

    AssetHandlePtr retry = loader->LoadTemplateAsync("art/tower.model.json");
    ASSERT_TRUE(Finish(retry));
    ASSERT_EQ(retry->status, AssetStatus::Succeeded);
    ASSERT_TRUE(retry->objectTemplate);

    // Four ways to fail: no such file, a path that leaves the root, an absolute path, and an
    // ending with no template reader.
    for (const char* bad : {"art/missing.svg", "../outside.svg", "/etc/passwd", "art/gold.txt"}) {
        AssetHandlePtr f = bad == std::string("art/gold.txt") ? loader->LoadTemplateAsync(bad)
                                                              : loader->LoadSpriteAsync(bad);
        ASSERT_TRUE(Finish(f)) << bad;
        EXPECT_EQ(f->status, AssetStatus::Failed) << bad;
    }
    EXPECT_EQ(loader->PathOf("../outside.svg"), "");
    // One injected failure and four bad references make five.
    EXPECT_GE(logs.Count(1), 5);
}

TEST_F(AssetsTest, ALoadReleasedWhileOnItsWayIsDropped) {
    AssetHandlePtr h = loader->LoadSpriteAsync("art/gold.svg");
    loader->Release(h);
    // Gives the load time to finish in the background, so that Poll has a result to drop.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    loader->Poll();
    EXPECT_FALSE(h->isDone);
    EXPECT_EQ(loader->loadedCount(), 0);
}

}  // namespace
}  // namespace lumera::testing
