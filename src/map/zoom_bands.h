#pragma once
// Other players' cities by zoom band: whole cities close up (band 0), one label per city in the
// middle band (band 1), one label per country far out (band 2).

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/ordered_map.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "map/label_layout.h"
#include "rules/records.h"

namespace lumera {

class TarvoGameManager;

class ZoomBands {
  public:
    explicit ZoomBands(TarvoGameManager& manager) : gm_(manager) {}

    Vec3 CurrentLoadView{0, 0, 0};
    int LastCacheZoomLvl = -1;
    InsertionMap<std::string, std::vector<Ref<WorldText>>> Level0Loads;
    InsertionMap<std::string, CityPtr> level0CacheSpawnedCities;
    InsertionMap<std::string, Ref<SpriteRenderer>> Level1Loads;
    InsertionMap<std::string, Ref<WorldText>> TopCacheCountryNames;
    Ref<GameObject> TopCacheZoomRoot;

    void LoadLevelViews(Vec3 thisLevelView);
    void RequestLevelView(Vec3 thisLevelView);
    void ReloadCache(Vec3 thisLevelView, int zoomLevel);
    void ClearCacheData(bool overrideKillAll, int zoomLevel);
    void RequestCacheData(Vec3 worldPoint, int zoomLevel);
    void SpawnCacheData(bool result);
    // The search radius of a band-0 or band-1 request at a height.
    static float RequestRadius(double z);
    // Adds a country label (AddCountryToTopCacheList).
    void AddCountryToTopCacheList(const std::string& country, WorldText* label);
    // Shows one label per city, or per country far out, clear of the interface over the map and
    // of each other, the player's own first; run once a frame before drawing.
    void LayOutLabels();

  private:
    Routine CitiesZoomCacheCoroutine();
    Routine MiddleZoomCacheCoroutine();
    Routine TopZoomCacheCoroutine();
    void DestroyLevel0City(const std::vector<Ref<WorldText>>& renderers);
    TarvoGameManager& gm_;
    struct Measured {
        std::string text;
        TextStyle style;
        TextSize size;
        bool valid = false;
    };
    TextSize Measure(const WorldText& text, const TextStyle& style);
    std::unordered_map<const WorldText*, Measured> measured_;
    std::vector<MapLabel> labels_;  // reused from frame to frame
    std::vector<WorldText*> texts_;
    std::vector<Rect> covered_;
    std::vector<SpriteRenderer*> flags_;
    std::vector<Ref<WorldText>> shown_;
    std::vector<Ref<SpriteRenderer>> shownFlags_;
    std::vector<std::pair<double, WorldText*>> countries_;
};

}  // namespace lumera
