#pragma once
// Asynchronous, reference-counted loads of pictures and templates by reference (a path under the
// asset folder). Loading a reference that is loading or loaded shares its handle and counts one
// more use; Release gives one use back and frees the asset when none is left. Files are read and
// decoded on a worker thread; textures are made on the main thread when the engine polls, and
// the decoded pixels are let go once uploaded. Pictures of the same file and size share one
// texture while any of them is held.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render.h"
#include "engine/scene.h"

namespace lumera {

enum class AssetStatus { None, Succeeded, Failed };

struct AssetHandle {
    std::string reference;
    bool isDone = false;
    AssetStatus status = AssetStatus::None;
    SpritePtr sprite;            // for a picture
    TemplatePtr objectTemplate;  // for a template
    std::string error;
};
using AssetHandlePtr = std::shared_ptr<AssetHandle>;

class AssetLoader {
  public:
    // Turns a template file's text into a template. Registered by the layer that knows the
    // format, by file extension (".model.json").
    using TemplateReader = std::function<TemplatePtr(const std::string& reference,
                                                     const std::string& text, std::string& error)>;

    AssetLoader(std::string assetRoot, RenderDevice& device);
    ~AssetLoader();

    const std::string& root() const { return root_; }
    std::string PathOf(const std::string& reference) const;  // empty when it would leave root

    // Pictures: SVGs are rasterised at width x height pixels (0: their own size).
    AssetHandlePtr LoadSpriteAsync(const std::string& reference, int width = 0, int height = 0);
    AssetHandlePtr LoadTemplateAsync(const std::string& reference);
    void Release(const AssetHandlePtr& handle);
    int useCount(const std::string& reference) const;
    int loadedCount() const;   // references with at least one use
    int pendingCount() const;  // loads asked for whose result Poll has not yet taken in

    // A synchronous load for start-up art (logo, fonts' companions); null on failure.
    SpritePtr LoadSpriteNow(const std::string& reference, int width = 0, int height = 0);

    void RegisterTemplateReader(const std::string& extension, TemplateReader reader);
    // For tests: makes every load of a reference fail the next n times.
    void FailNext(const std::string& reference, int times);

    // Completes finished loads; called by the engine once per frame.
    void Poll();

  private:
    struct Impl;
    std::string root_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lumera
