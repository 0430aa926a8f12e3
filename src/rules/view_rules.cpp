/*
 * Pure arithmetic on the camera z for zoom bands and label sizes.
 */
#include "rules/view_rules.h"

namespace lumera::rules {

// Scans from the end so the highest match wins: with limits -5, -10, -20, z -12 gives 1.
int GetZoomLevelFromCamPoint(float cameraZ, const std::vector<float>& limits) {
    for (int i = static_cast<int>(limits.size()) - 1; i >= 0; --i) {
        if (cameraZ <= limits[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    return -1;
}

float CityLabelScaleForMiddleZoom(float cameraZ) {
    const float slope = 0.29690722f * cameraZ;
    return 3.0701032f - slope;
}

float CountryLabelScaleForTopZoom(float cameraZ) {
    const float slope = 0.00018075011f * cameraZ;
    return 0.067329414f - slope;
}

}  // namespace lumera::rules
