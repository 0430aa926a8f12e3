#pragma once
// The map objects' templates, built from the art's index: buildings (with their placement
// marker, level text, upgrade display and hit-point bar; the wall with its 20 segments), the
// city preview, units, missiles, the city area with its grid cells, city labels, range zones and
// imagery tiles. Also the collision table of the map's layers.

#include <string>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/physics.h"
#include "map/map_scene.h"
#include "map/scene_values.h"

namespace lumera {

// Reads assets/index.json under the loader's root. Pictures of the placeholders and markers load
// through the loader when an object is made; models load by key through the asset cache. Sounds
// are read with the audio device when one is given.
MapSceneData BuildMapSceneData(AssetLoader& loader, AudioDevice* audio,
                               const MapSceneValues& values, std::string& error);

// Which of the map's layers meet: previews meet buildings and city areas; grid cells and land
// are for rays only; range zones and missiles meet nothing (the battle field tests them).
void ConfigureMapLayers(Physics& physics);

// The 36 cells of a city's grid, in units of c from its centre: odd multiples from -5 to 5.
std::vector<Vec2> CityGridCells();

}  // namespace lumera
