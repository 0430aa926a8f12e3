/*
 * Reads the asset index once at construction and hands out sprites by section, key and entry,
 * loading each file at its first request. Get translates the screens' registry name, finds the
 * file list, then looks in a cache keyed by file name.
 */
#include "screens/widgets/index_pictures.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/assets.h"

namespace lumera {

IndexPictures::IndexPictures(AssetLoader& loader) : loader_(loader) {
    std::ifstream in(loader.PathOf("index.json"));
    // Exceptions are turned off, so a missing or malformed file gives a discarded value, which is
    // not an object and leaves the index empty.
    const nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
    if (!index.is_object()) {
        return;
    }
    for (const auto& [section, entries] : index.items()) {
        if (!entries.is_object()) {
            continue;
        }
        for (const auto& [key, value] : entries.items()) {
            // A string gives one file and an array several. Array entries that are not strings are
            // dropped and later ones move up: in ["a", 3, "b"], "b" becomes entry 1.
            std::vector<std::string> files;
            if (value.is_string()) {
                files.push_back(value.get<std::string>());
            } else if (value.is_array()) {
                for (const auto& f : value) {
                    if (f.is_string()) {
                        files.push_back(f.get<std::string>());
                    }
                }
            }
            files_[{section, key}] = std::move(files);
        }
    }
}

SpritePtr IndexPictures::Get(const std::string& section, const std::string& key, int index) {
    auto it = files_.find({SectionOf(section), key});
    if (it == files_.end() || index < 0 || index >= static_cast<int>(it->second.size())) {
        return nullptr;
    }
    const std::string& file = it->second[static_cast<std::size_t>(index)];
    // Keys that name the same file share one sprite. A null slot is loaded again at the next
    // request.
    auto& sprite = loaded_[file];
    if (!sprite) {
        // Measured now; the device rasterises it when drawn, at the size it is drawn at.
        sprite = loader_.LoadSpriteNow(file, 0, 0);
    }
    return sprite;
}

std::string IndexPictures::SectionOf(const std::string& registry) {
    static const std::map<std::string, std::string> names{
        {"allBuildingImages", "buildingImages"},
        {"allUnitsImages", "unitImages"},
        {"allSpawnBuildingImages", "buildingSpawnImages"},
        {"allSpawnUnitsImages", "unitSpawnImages"},
        {"allProductionImages", "productionImages"},
        {"allUnitsUpgradeImages", "unitUpgradeImages"},
        {"allQuestImages", "questImages"},
    };
    auto it = names.find(registry);
    // Names outside the table pass unchanged, so "icons" stays "icons".
    return it == names.end() ? registry : it->second;
}

}  // namespace lumera
