#pragma once
// The interface's look: colours, sizes and fonts. Widgets take their defaults from here, so a
// screen only states what differs.

#include "engine/math.h"
#include "engine/render.h"

namespace lumera::ui::theme {

// Colours. Every text colour is listed below with the grounds it is drawn on, and each pair
// reaches a contrast of at least 4.5:1.
inline const Color kPanel = Color::Hex(0x16263a);        // screens and dialogs
inline const Color kPanelRaised = Color::Hex(0x22384f);  // rows, cards, fields inside a panel
inline const Color kPanelEdge = Color::Hex(0x34506e);    // outlines, slider tracks, dividers
inline const Color kText = Color::Hex(0xf2f6fa);
inline const Color kTextMuted = Color::Hex(0x9fb2c6);  // placeholders, captions
inline const Color kGo = Color::Hex(0x1f7a38);         // confirm, buy, collect
inline const Color kDanger = Color::Hex(0xc0392b);     // cancel, delete, attack
inline const Color kGold = Color::Hex(0xf6c445);
inline const Color kOil = Color::Hex(0xb48cf0);
inline const Color kGems = Color::Hex(0x3fd6c6);
inline const Color kShade = Color::Hex(0x0a121c, 0.6f);  // behind dialogs
inline const Color kOutline = Color::Hex(0x14202e);
inline const Color kHighlight = Color::Hex(0x2f5f86);  // the row a key press went to
inline const Color kOwnRow = Color::Hex(0x17502a);     // the player's own row in a list

// Messages: a refusal is amber with dark text, an alert about the player's cities deep red; a
// battle won is edged in gold and a battle lost in brick red.
inline const Color kWarning = Color::Hex(0xffc84a);
inline const Color kWarningText = Color::Hex(0x14202e);
inline const Color kAlert = Color::Hex(0xa8322a);
inline const Color kVictory = Color::Hex(0xf6c445);
inline const Color kDefeat = Color::Hex(0x9a4a42);

// The map's labels, outlined in kOutline over the imagery: the player's own in a light green,
// the rivals' in a light red, both the palette's go and danger made bright enough to read.
inline const Color kOwnLabel = Color::Hex(0x6fdc8c);
inline const Color kRivalLabel = Color::Hex(0xff8270);

// Each text colour and a ground it is drawn on.
struct TextOnGround {
    const char* what;
    Color text;
    Color ground;
};
inline const TextOnGround kTextOnGround[] = {
    {"text on a panel", kText, kPanel},
    {"text on a row or card", kText, kPanelRaised},
    {"text on a tab or navy button", kText, kPanelEdge},
    {"text on the chosen row", kText, kHighlight},
    {"text on a go button", kText, kGo},
    {"text on a danger button", kText, kDanger},
    {"caption on a panel", kTextMuted, kPanel},
    {"caption or placeholder on a row or field", kTextMuted, kPanelRaised},
    {"gold on a panel", kGold, kPanel},
    {"gold on a row", kGold, kPanelRaised},
    {"oil on a panel", kOil, kPanel},
    {"oil on a row", kOil, kPanelRaised},
    {"gems on a panel", kGems, kPanel},
    {"gems on a row", kGems, kPanelRaised},
    {"the player's own row", kGold, kOwnRow},
    {"a warning", kWarningText, kWarning},
    {"an alert", kText, kAlert},
    {"a battle won", kGold, kPanel},
    {"the player's own city on the map", kOwnLabel, kOutline},
    {"a rival city on the map", kRivalLabel, kOutline},
};

// A price the player cannot pay: its amount in this red on the dimmed face of its button
// (6.7:1), so that it shows before the tap.
inline const Color kShortText = Color::Hex(0xff8b7d);
inline const Color kShortFace = Color::Hex(0x16263a);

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
