// Every text colour of the theme against each ground it is drawn on, by the contrast formula of
// the web's accessibility guidelines: each pair must reach 4.5:1.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/theme.h"

namespace lumera::ui::testing {
namespace {

double Channel(float c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Color c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}
double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Theme, TheContrastFormulaGivesItsKnownFigures) {
    EXPECT_NEAR(Contrast(Color::Hex(0xffffff), Color::Hex(0x000000)), 21.0, 1e-6);
    EXPECT_NEAR(Contrast(Color::Hex(0x777777), Color::Hex(0xffffff)), 4.48, 0.01);
    EXPECT_NEAR(Contrast(Color::Hex(0xf6c445), Color::Hex(0x3fb55b)), 1.62, 0.01);
}

TEST(Theme, EveryTextReachesFourAndAHalfToOneOnItsGround) {
    for (const theme::TextOnGround& pair : theme::kTextOnGround) {
        EXPECT_GE(Contrast(pair.text, pair.ground), 4.5)
            << pair.what << ": " << Contrast(pair.text, pair.ground) << ":1";
        EXPECT_EQ(pair.ground.a, 1.0f) << pair.what << " is measured on an opaque ground";
    }
}

}  // namespace
}  // namespace lumera::ui::testing
