/*
 * Loads and shows the labels of three camera bands: 0 for whole cities close up, 1 for city
 * markers, 2 for countries far out. LoadLevelViews watches the camera, and when it has moved
 * enough RequestLevelView clears what no longer fits and asks the player's store for data. The
 * answer arrives in SpawnCacheData, which starts the routine of that band. New city labels are
 * made hidden, and LayOutLabels then decides which labels show. CurrentLoadView and
 * LastCacheZoomLvl remember what was last loaded, and the clearing depends on them.
 */
#include "map/zoom_bands.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "map/map_objects.h"
#include "map/tarvo_game_manager.h"
#include "rules/support_functions.h"

namespace lumera {

namespace {
// Whether a world point is inside the camera's view on the map plane.
bool InView(const Camera* cam, Vec3 at) {
    if (cam == nullptr) {
        return false;
    }
    double depth = 0;
    ScreenPoint p = cam->WorldToScreenPoint(at, &depth);
    // A point behind the camera can still project to coordinates inside the screen, so the depth
    // has to be positive too. Points on the edge count as in view.
    return depth > 0 && p.x >= 0 && p.y >= 0 && p.x <= cam->screenWidth() &&
           p.y <= cam->screenHeight();
}
}  // namespace

float ZoomBands::RequestRadius(double z) {
    return static_cast<float>(-7.6103926 * z - 0.31415707);
}

void ZoomBands::AddCountryToTopCacheList(const std::string& country, WorldText* label) {
    // The first label given for a country stays; a second one for the same country is ignored.
    TopCacheCountryNames.try_add(country, Ref<WorldText>(label));
}

TextSize ZoomBands::Measure(const WorldText& text, const TextStyle& style) {
    // A label's size is kept with the text and style it was measured for, so that a crowd of
    // labels is not measured again every frame; an entry whose label went is passed over by the
    // next one at its place, or dropped when too many gather.
    Measured& m = measured_[&text];
    // A fresh entry has valid false, so even an empty text in the default style is measured once.
    // A style field that changes the size but is not compared here would leave an old size in use.
    if (m.text != text.text || m.style.font != style.font || m.style.size != style.size ||
        m.style.wrapWidth != style.wrapWidth || m.style.outline != style.outline || !m.valid) {
        m.text = text.text;
        m.style = style;
        m.size = gm_.engine().render().MeasureText(text.text, style);
        m.valid = true;
    }
    return m.size;
}

// Gathers the labels that could show, in order of rank: the player's cities 0, loaded cities and
// markers 1, countries 2. ThinLabels then settles which are shown and how far they are moved, and
// the result is written back to the labels. Labels shown last time but not gathered now are hidden
// at the end.
void ZoomBands::LayOutLabels() {
    Camera* cam = gm_.camera.cam();
    if (cam == nullptr) {
        return;
    }
    // labels_, texts_ and flags_ run in step: entry i of each belongs to the same label, which is
    // why add pushes to all three together. A label without a flag has a null there.
    labels_.clear();
    texts_.clear();
    flags_.clear();
    covered_.clear();
    // The interface over the map as it is laid out now: what the HUD's layers draw.
    for (GameObject* root : gm_.scene().roots()) {
        auto* canvas = root->GetComponent<ui::Canvas>();
        // Only active canvases of order 10 to 20 that do not block what is beneath them count as
        // the interface to keep clear of.
        if (canvas == nullptr || canvas->blocksBeneath || canvas->sortingOrder < 10 ||
            canvas->sortingOrder > 20 || !root->activeInHierarchy()) {
            continue;
        }
        for (ui::Graphic* g : root->GetComponentsInChildren<ui::Graphic>()) {
            auto* label = dynamic_cast<ui::Label*>(g);
            ui::RectTransform* rect = ui::RectOf(g->gameObject());
            // Graphics that are almost transparent and labels without text cover nothing, so the
            // map's labels may use their room.
            if (!g->enabled() || g->color.a <= 0.02f || rect == nullptr ||
                (label != nullptr && label->text.empty())) {
                continue;
            }
            covered_.push_back(rect->rect());
        }
    }
    // Thousands of points a frame are projected: the camera and the screen are looked up once.
    const Camera::Projection project = cam->projection();
    const double width = project.width, height = project.height;
    const double eye = std::abs(cam->transform()->position().z);
    // Kept above zero because the measured sizes are divided by it below.
    const double scale = std::max(1e-6, gm_.engine().pixelScale());
    // A label is measured only when its point is near enough the screen to show.
    auto Near = [&](ScreenPoint at) {
        // A label is wider than its point, so one whose point lies a little off the screen may
        // still reach into it. The margin is 200 to the sides and 100 above and below.
        return at.x >= -200 && at.y >= -100 && at.x <= width + 200 && at.y <= height + 100;
    };
    // Returns true only when it has pushed an entry, which callers need before they use the last
    // one. A with of -1 stands for a label of its own; otherwise it is the index of the label it
    // goes with.
    auto add = [&](WorldText* text, int rank, int with, bool movable) {
        if (text == nullptr) {
            return false;
        }
        // A maxHeight of 0 or less sets no limit; otherwise the label is left out once the camera
        // is higher than that.
        const bool drawable = !text->text.empty() && text->gameObject()->activeInHierarchy() &&
                              (text->maxHeight <= 0 || eye <= text->maxHeight);
        double depth = 0;
        const ScreenPoint at =
            drawable ? project(text->transform()->position(), &depth) : ScreenPoint{};
        if (!drawable || depth <= 0 || !Near(at)) {
            return false;
        }
        // The text is measured at its real pixel size and the result divided back: at scale 2 a
        // size of 14 is measured as 28, and a width of 100 becomes 50.
        TextStyle scaled = text->style;
        scaled.size *= scale;
        scaled.wrapWidth *= scale;
        const TextSize size = Measure(*text, scaled);
        const double w = size.w / scale, h = size.h / scale;
        // The box is centred on the point: a 40 x 10 label at (100, 50) starts at (80, 45).
        labels_.push_back({{at.x - w / 2, at.y - h / 2, w, h}, rank, with, movable});
        texts_.push_back(text);
        flags_.push_back(nullptr);
        return true;
    };
    // The player's own labels, and those of the few whole cities close up, slide clear of the
    // interface; the middle band's crowd is thinned instead.
    auto addCity = [&](CityInfoTextsBehaviour* city, int rank, bool movable) {
        if (city == nullptr) {
            return;
        }
        const bool named = add(city->CityInfoText.get(), rank, -1, movable);
        // Right only if the name was added; otherwise it is the index of some earlier label, or
        // -1. Both uses below therefore test named first.
        const int name = static_cast<int>(labels_.size()) - 1;
        // A middle-band marker's flag belongs to its label: it takes room beside the name, and
        // goes with it.
        SpriteRenderer* flag = city->CountryFlag.get();
        if (named && flag != nullptr && flag->sprite && flag->gameObject()->activeInHierarchy()) {
            double depth = 0;
            const ScreenPoint at = project(flag->transform()->position(), &depth);
            const Vec3 s = flag->transform()->lossyScale();
            // Pixels per world unit at the flag's own depth. A flag behind the camera gets 0 and
            // so has no size.
            const double perUnit = depth > 0 ? 1 / cam->UnitsPerPixel(depth) : 0;
            const double w = std::abs(flag->size.x * s.x) * perUnit;
            const double h = std::abs(flag->size.y * s.y) * perUnit;
            Rect& box = labels_.back().box;
            // The box grows to hold both: a name from 80 to 120 and a flag from 60 to 76 give a
            // left edge of 60 and a width of 60.
            const double left = std::min(box.x, at.x - w / 2);
            const double top = std::min(box.y, at.y - h / 2);
            // The width and height need the old box.x and box.y, so these two are overwritten only
            // afterwards.
            box.w = std::max(box.x + box.w, at.x + w / 2) - left;
            box.h = std::max(box.y + box.h, at.y + h / 2) - top;
            box.x = left;
            box.y = top;
            flags_.back() = flag;
        }
        if (named && city->CityShieldText) {
            add(city->CityShieldText.get(), rank, name, movable);
        }
    };
    // An entry whose object is gone gives a null city, which addCity passes over.
    for (auto& [id, object] : gm_.spawning.UserSpawnedCityTexts) {
        addCity(object ? object->GetComponent<CityInfoTextsBehaviour>() : nullptr, 0, true);
    }
    for (auto& [id, renderers] : Level0Loads) {
        for (const Ref<WorldText>& text : renderers) {
            if (!text) {
                continue;
            }
            auto* city = text->gameObject()->GetComponentInParent<CityInfoTextsBehaviour>();
            if (city != nullptr) {
                addCity(city, 1, true);
            } else {
                // A rival building's level alone in its city says nothing: the city's label
                // names it.
                text->SetEnabled(false);
            }
        }
    }
    for (auto& [id, flag] : Level1Loads) {
        // The marker's flag stands at the label: one far off the screen is passed over whole.
        double depth = 0;
        // The order of the tests matters: project fills depth, so the depth can be tested only
        // after it.
        if (flag && Near(project(flag->transform()->position(), &depth)) && depth > 0) {
            addCity(flag->gameObject()->GetComponentInParent<CityInfoTextsBehaviour>(), 1, false);
        }
    }
    // Countries far out: the player's own first, then by the room each has, the largest first.
    const std::string& home = gm_.player().PlayerCountry();
    countries_.clear();
    for (auto& [country, text] : TopCacheCountryNames) {
        if (text) {
            // The smallest key comes first. Home gets 0; a maxHeight of 50 gives 0.02 and one of
            // 10 gives 0.1, so the country seen from higher up goes before the other.
            countries_.emplace_back(country == home ? 0.0 : 1.0 / text->maxHeight, text.get());
        }
    }
    // Stable, so countries with equal keys keep the order they were gathered in and do not trade
    // places from one layout to the next.
    std::stable_sort(countries_.begin(), countries_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, text] : countries_) {
        add(text, 2, -1, false);
    }
    // Entries of labels that are gone would pile up otherwise. With 100 labels gathered the limit
    // is 4496; clearing costs no more than measuring again.
    if (measured_.size() > 4 * labels_.size() + 4096) {
        measured_.clear();
    }
    // Needs the whole list, so it runs after the last add. It sets shown and moved, which the loop
    // below reads.
    ThinLabels(labels_, {0, 0, width, height}, covered_);
    // The bands' labels start hidden; those shown last frame and not now are hidden again, so
    // a label off the screen costs nothing.
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        texts_[i]->SetEnabled(labels_[i].shown);
        texts_[i]->screenOffset = labels_[i].moved;
        if (flags_[i] != nullptr) {
            flags_[i]->SetEnabled(labels_[i].shown);
        }
    }
    // Flags gathered this time were already set above, so only those missing from the list are
    // switched off here.
    for (const Ref<SpriteRenderer>& flag : shownFlags_) {
        if (flag && flag->enabled() &&
            std::find(flags_.begin(), flags_.end(), flag.get()) == flags_.end()) {
            flag->SetEnabled(false);
        }
    }
    shownFlags_.clear();
    for (const Ref<WorldText>& text : shown_) {
        if (text && text->enabled() &&
            std::find(texts_.begin(), texts_.end(), text.get()) == texts_.end()) {
            text->SetEnabled(false);
        }
    }
    shown_.clear();
    // Kept as Ref and not as plain pointers, so a label destroyed before the next layout is
    // noticed there.
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        if (labels_[i].shown) {
            shown_.emplace_back(texts_[i]);
            if (flags_[i] != nullptr) {
                shownFlags_.emplace_back(flags_[i]);
            }
        }
    }
}

void ZoomBands::LoadLevelViews(Vec3 v) {
    // In the practice battle's step and during an attack the loaded bands are left alone.
    if (gm_.TutorialProgress() == gm_.values().tutorialForCityAttack || gm_.battle.UserAttacking) {
        return;
    }
    const double moved = std::hypot(v.x - CurrentLoadView.x, v.y - CurrentLoadView.y);
    // Movement counts in proportion to height: with a LoadLevelDistance of 0.5, a camera at z -10
    // has to move more than 5 sideways, and one at z -20 more than 10. The test for zero guards
    // the division.
    if (v.z != 0 && moved / std::abs(v.z) > gm_.values().LoadLevelDistance) {
        RequestLevelView(v);
    } else if (v.z < CurrentLoadView.z && CurrentLoadView.z != 0 &&
               v.z / CurrentLoadView.z >= 1.5) {
        // Climbing alone also asks again once the height has grown by half: from z -10 to z -15 is
        // a ratio of 1.5. Coming straight down does not lead here.
        RequestLevelView(v);
    } else {
        // No new data is needed, but the height may have changed, so the markers already there are
        // resized.
        for (auto& [id, flag] : Level1Loads) {
            if (!flag) {
                continue;
            }
            if (auto* label = flag->gameObject()->GetComponentInParent<CityInfoTextsBehaviour>()) {
                if (label->CountryInfoHolder) {
                    gm_.pm().ResizeCityTextForMiddleZoom(&label->CountryInfoHolder->transform());
                }
            }
        }
    }
}

void ZoomBands::RequestLevelView(Vec3 v) {
    const int b = gm_.pm().GetZoomLevelFromCamPoint(static_cast<float>(v.z));
    if (b != LastCacheZoomLvl) {
        // The band has changed, so this removes the labels of both city bands. It compares b with
        // LastCacheZoomLvl, which for that reason is updated only at the end of this method.
        ClearCacheData(false, b);
        RequestCacheData(v, b);
        CurrentLoadView = v;
    } else if (b == 2) {
        // Within the country band nothing is requested again; the labels are only resized, and
        // only if the height differs from that of the last load.
        if (CurrentLoadView.z != gm_.camera.CamPos().z) {
            for (auto& [country, label] : TopCacheCountryNames) {
                if (label && label->transform()->parent()) {
                    gm_.pm().ResizeTopCacheViewCoutnryInfo(label->transform()->parent());
                }
            }
        }
    } else if (b == 0 || b == 1) {
        // In the same band only what has left the view is removed, and the request then fills in
        // what is new around it.
        ClearCacheData(false, b);
        RequestCacheData(v, b);
        CurrentLoadView = v;
    }
    LastCacheZoomLvl = b;
}

// Leaves LastCacheZoomLvl as it is: with the present band the cities still in view survive the
// clearing, with another band they all go.
void ZoomBands::ReloadCache(Vec3 v, int zoomLevel) {
    ClearCacheData(false, zoomLevel);
    RequestCacheData(v, zoomLevel);
    CurrentLoadView = v;
}

void ZoomBands::DestroyLevel0City(const std::vector<Ref<WorldText>>& renderers) {
    for (auto it = renderers.rbegin(); it != renderers.rend(); ++it) {
        if (!*it) {
            continue;
        }
        // Finds the object to remove from the label upwards: the parent if it carries
        // BuildingSpecs, otherwise the grandparent, and the label itself if it has none.
        Transform* parent = (*it)->transform()->parent();
        GameObject* object = nullptr;
        if (parent && parent->gameObject()->GetComponent<BuildingSpecs>()) {
            object = parent->gameObject();
        } else if (parent && parent->parent()) {
            object = parent->parent()->gameObject();
        } else {
            object = (*it)->gameObject();
        }
        gm_.pm().DestroyGameobject(object);
    }
}

// Stops the three loading routines before anything is emptied, because they read the store's data
// and add to the tables cleared here. Then it drops everything loaded, if forced or if the band
// changes, or else only what is out of view.
void ZoomBands::ClearCacheData(bool overrideKillAll, int b) {
    gm_.StopRoutine("CitiesZoomCacheCoroutine");
    gm_.StopRoutine("MiddleZoomCacheCoroutine");
    gm_.StopRoutine("TopZoomCacheCoroutine");
    MapPlayer& player = gm_.player();
    player.MiddleZoomCities().clear();
    player.FullZoomCities().clear();
    player.TopZoomCountries().clear();
    auto labelObject = [](const Ref<SpriteRenderer>& flag) -> GameObject* {
        if (!flag) {
            return nullptr;
        }
        auto* label = flag->gameObject()->GetComponentInParent<CityInfoTextsBehaviour>();
        // The flag is only one part of a marker, so the whole label object above it is what has to
        // go; a flag without one goes alone.
        return label ? label->gameObject() : flag->gameObject();
    };
    if (overrideKillAll || b != LastCacheZoomLvl) {
        for (auto& [id, renderers] : Level0Loads) {
            DestroyLevel0City(renderers);
        }
        for (auto& [id, flag] : Level1Loads) {
            gm_.pm().DestroyGameobject(labelObject(flag));
        }
        Level0Loads.clear();
        level0CacheSpawnedCities.clear();
        Level1Loads.clear();
    } else {
        Camera* cam = gm_.camera.cam();
        // The ids are collected first and erased after the loop, since erasing an entry while the
        // loop stands on it would break the loop.
        std::vector<std::string> gone;
        for (auto& [id, renderers] : Level0Loads) {
            // The first label stands for the whole city: if it is gone or out of view, the city is
            // removed.
            if (renderers.empty() || !renderers.front() ||
                !InView(cam, renderers.front()->transform()->position())) {
                DestroyLevel0City(renderers);
                gone.push_back(id);
            }
        }
        for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
            // Both tables hold the same ids and have to lose them together.
            Level0Loads.erase(*it);
            level0CacheSpawnedCities.erase(*it);
        }
        gone.clear();
        for (auto& [id, flag] : Level1Loads) {
            if (!flag || !InView(cam, flag->transform()->position())) {
                gm_.pm().DestroyGameobject(labelObject(flag));
                gone.push_back(id);
            }
        }
        for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
            Level1Loads.erase(*it);
        }
    }
    if (TopCacheZoomRoot && TopCacheZoomRoot->transform().childCount() > 0 &&
        TopCacheZoomRoot->transform().GetChild(0)->gameObject()->activeSelf()) {
        // Country labels are only switched off, not destroyed; TopZoomCacheCoroutine fills them
        // anew and switches them on again.
        for (Transform* holder : TopCacheZoomRoot->transform().children()) {
            holder->gameObject()->SetActive(false);
        }
    }
}

void ZoomBands::RequestCacheData(Vec3 p, int b) {
    // ReloadCache has no battle test of its own. When it is called in battle, the old data is
    // still cleared but nothing new is asked for.
    if (gm_.battle.UserAttacking) {
        return;
    }
    const GeoPosition at = gm_.GeoOf({p.x, p.y, 0});
    // Holds a plain pointer to this object, which therefore has to be alive when the answer comes.
    auto callback = [this](bool result) { SpawnCacheData(result); };
    gm_.player().RequestCacheZoomData(b, at.x, at.y, RequestRadius(p.z), callback);
}

void ZoomBands::SpawnCacheData(bool result) {
    if (!result) {
        log::Error("Error loading cache from webcall");
        return;
    }
    // Goes by the band the store now holds and not by the one that was asked for.
    switch (gm_.player().ZoomBand()) {
        case 0:
            // ClearCacheData stops these routines by the names given here, so a name has to change
            // in both places.
            gm_.StartRoutine(CitiesZoomCacheCoroutine(), "CitiesZoomCacheCoroutine");
            break;
        case 1:
            gm_.StartRoutine(MiddleZoomCacheCoroutine(), "MiddleZoomCacheCoroutine");
            break;
        case 2:
            gm_.StartRoutine(TopZoomCacheCoroutine(), "TopZoomCacheCoroutine");
            break;
        default:
            break;
    }
}

Routine ZoomBands::CitiesZoomCacheCoroutine() {
    // A copy: a clear stops this routine before it empties the band data.
    std::vector<CityPtr> cities;
    for (const auto& [id, city] : gm_.player().FullZoomCities()) {
        cities.push_back(city);
    }
    for (const CityPtr& city : cities) {
        // Cities still in view were kept by the clearing and are not spawned twice. They are
        // skipped without using up a frame.
        if (!city || Level0Loads.contains(city->uniqueCityID)) {
            continue;
        }
        gm_.spawning.SpawnCity(city, SpawnTypeForList::ForCache0);
        // Looked up again because spawning is what enters the city here; if it entered nothing,
        // there is nothing to hide.
        if (Level0Loads.contains(city->uniqueCityID)) {
            for (const Ref<WorldText>& text : Level0Loads.at(city->uniqueCityID)) {
                if (text) {
                    text->SetEnabled(false);  // until laid out
                }
            }
        }
        // One new city a frame, so a large answer is spread out.
        co_await NextFrame();
    }
}

Routine ZoomBands::MiddleZoomCacheCoroutine() {
    // A copy, because the routine waits between markers and the store's list may be emptied
    // meanwhile.
    const std::vector<MiddleZoomLevelData> markers = gm_.player().MiddleZoomCities();
    int made = 0;
    for (const MiddleZoomLevelData& marker : markers) {
        // The player's own cities carry their own labels already: one label per city.
        if (Level1Loads.contains(marker.UniqueCityId) ||
            gm_.spawning.UserSpawnedCityTexts.contains(marker.UniqueCityId)) {
            continue;
        }
        const Vec3 at = gm_.pm().GetWorldPointFromLatLong(marker.latitude, marker.longitude);
        auto city = std::make_shared<CityData>();
        city->CityLevel = 1;
        city->CityName = marker.CityName;
        city->OwnerUniqueID = marker.OwnerUniqueId;
        city->OwnerCityCountry = marker.OwnerCountry;
        city->uniqueCityID = marker.UniqueCityId;
        city->OwnerNickname = marker.UserNickname;
        GameObject* label = gm_.spawning.SPawnCityInfoTexts(
            city, at, marker.OwnerUniqueId == gm_.player().PlayerId(), SpawnTypeForList::ForCache1,
            1);
        if (auto* texts = label ? label->GetComponent<CityInfoTextsBehaviour>() : nullptr;
            texts && texts->CityInfoText) {
            texts->CityInfoText->SetEnabled(false);  // until laid out
            if (texts->CountryFlag) {
                texts->CountryFlag->SetEnabled(false);
            }
        }
        // Only markers worked on are counted: 12 of them wait after the fifth and the tenth.
        if (++made % 5 == 0) {
            co_await NextFrame();
        }
    }
}

Routine ZoomBands::TopZoomCacheCoroutine() {
    int made = 0;
    // Copied for the waits below; each Ref still tells whether its label has gone since.
    std::vector<std::pair<std::string, Ref<WorldText>>> labels(TopCacheCountryNames.begin(),
                                                               TopCacheCountryNames.end());
    for (const auto& [country, label] : labels) {
        if (!label) {
            continue;
        }
        // Fetched anew on each turn, as the data may have changed during a wait. A country without
        // data keeps the text it had and is still shown.
        auto& data = gm_.player().TopZoomCountries();
        if (auto it = data.find(country); it != data.end()) {
            label->text = it->second.CountryName + "\n" + std::to_string(it->second.CitiesAmount) +
                          " cities.";
        }
        if (Transform* holder = label->transform()->parent()) {
            // Resized before it is switched on, so it does not appear at the size of an earlier
            // height.
            gm_.pm().ResizeTopCacheViewCoutnryInfo(holder);
            holder->gameObject()->SetActive(true);
        }
        if (++made % 10 == 0) {
            co_await NextFrame();
        }
    }
}

}  // namespace lumera
