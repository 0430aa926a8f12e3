#pragma once
// The interface's look: colours, sizes and fonts. Widgets take their defaults from here, so a
// screen only states what differs.

#include "engine/math.h"
#include "engine/render.h"

namespace lumera::ui::theme {

// Colours.
inline const Color kPanel = Color::Hex(0x16263a);        // screens and dialogs
inline const Color kPanelRaised = Color::Hex(0x22384f);  // rows, cards, fields inside a panel
inline const Color kPanelEdge = Color::Hex(0x34506e);    // outlines, slider tracks, dividers
inline const Color kText = Color::Hex(0xf2f6fa);
inline const Color kTextMuted = Color::Hex(0x9fb2c6);  // placeholders, captions
inline const Color kGo = Color::Hex(0x3fb55b);         // confirm, buy, collect
inline const Color kDanger = Color::Hex(0xe0503f);     // cancel, delete, attack
inline const Color kGold = Color::Hex(0xf6c445);
inline const Color kOil = Color::Hex(0xa070e0);
inline const Color kGems = Color::Hex(0x3fd6c6);
inline const Color kShade = Color::Hex(0x0a121c, 0.6f);  // behind dialogs
inline const Color kOutline = Color::Hex(0x14202e);
inline const Color kHighlight = Color::Hex(0x2f5f86);  // the row a key press went to

// How a control looks in its states: a tint over it and everything drawn inside it.
inline const Color kPressedTint{0.78f, 0.80f, 0.84f, 1.0f};
inline const Color kDisabledTint{0.62f, 0.64f, 0.68f, 0.55f};

// Sizes, in logical pixels; a window of 1280 x 640 or more shows one as a real pixel or more.
constexpr double kMinTouch = 44;     // no control a finger must hit is smaller
constexpr double kMinTextSize = 14;  // no text is drawn smaller
constexpr double kTextSize = 20;
constexpr double kSmallTextSize = 16;
constexpr double kTitleSize = 28;
constexpr double kCornerRadius = 12;
constexpr double kControlCorner = 10;
constexpr double kPadding = 16;
constexpr double kSpacing = 10;
constexpr double kRowHeight = 56;
constexpr double kButtonHeight = 56;
constexpr double kFieldHeight = 52;
constexpr double kSliderTrack = 10;
constexpr double kSliderHandle = 36;
constexpr double kToggleSize = 44;
constexpr double kDragThreshold = 10;  // a finger that moves this far drags instead of tapping
constexpr double kWheelStep = 120;     // list pixels per wheel notch

// Fonts, by the names the render device knows.
inline constexpr const char* kFontRegular = "regular";
inline constexpr const char* kFontBold = "bold";

inline TextStyle Body() {
    return {kFontRegular, kTextSize, kText, TextAlign::Left};
}
inline TextStyle Small() {
    return {kFontRegular, kSmallTextSize, kTextMuted, TextAlign::Left};
}
inline TextStyle Title() {
    return {kFontBold, kTitleSize, kText, TextAlign::Center};
}
inline TextStyle ButtonText() {
    return {kFontBold, kTextSize, kText, TextAlign::Center};
}

}  // namespace lumera::ui::theme
