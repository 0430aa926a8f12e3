#pragma once
// Pictures of the asset index by section and key ("icons"/"shop", "buildingImages"/"1TownHall"
// entry 2), loaded once and kept.

#include <map>
#include <string>
#include <tuple>

#include "engine/render.h"

namespace lumera {

class AssetLoader;

class IndexPictures {
  public:
    // Reads index.json under the loader's root; an unreadable index leaves every picture empty.
    explicit IndexPictures(AssetLoader& loader);

    // Null for a section, key or entry the index lacks.
    SpritePtr Get(const std::string& section, const std::string& key, int index = 0);
    // The registry names the screens use, mapped to the index's sections.
    static std::string SectionOf(const std::string& registry);

  private:
    AssetLoader& loader_;
    std::map<std::tuple<std::string, std::string>, std::vector<std::string>> files_;
    std::map<std::string, SpritePtr> loaded_;
};

}  // namespace lumera
