#pragma once
// The zoom band of a camera height and the scale of map labels in the two far bands.

#include <vector>

namespace lumera::rules {

// The highest index whose limit is at least the camera z, or -1 when none is.
int GetZoomLevelFromCamPoint(float cameraZ, const std::vector<float>& limits);

// Uniform scale of a city label in the middle band and of a country label in the top band.
float CityLabelScaleForMiddleZoom(float cameraZ);
float CountryLabelScaleForTopZoom(float cameraZ);

}  // namespace lumera::rules
