/*
 * Builds the node trees of the status screens and of the revive-cities window; nothing is shown or
 * hidden here. The three status screens share Status, which lays an icon, a title and a text in a
 * centred window over a shade on kStatusLayer and appends whatever extra controls it is given.
 * Connection loss and another sign-in add the reload button, while waiting adds a spinner and
 * hides the icon.
 */
#include "screens/status/status.h"

#include "engine/object.h"
#include "engine/ui/animation.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"

namespace lumera {

namespace screens {

using namespace ui::tree;
namespace theme = ui::theme;

namespace {

// A status screen without an icon keeps its place hidden.
Node Status(std::string name, SpritePtr icon, std::string title, std::string text,
            std::vector<Node> extra, bool iconShown = true) {
    // In the 360-high window the title takes 130 to 170 from the top and the text 178 to 258,
    // which leaves the lowest 102 for the extra controls.
    std::vector<Node> body{
        Picture("Icon", std::move(icon)).Corner({0.5, 1}, {0, -24}, {96, 96}).Active(iconShown),
        Text("Title", std::move(title), theme::Title()).Do(Strip(130, 40, 24, 24)),
        Paragraph("Text", std::move(text), 19).Do(Strip(178, 80, 40, 40)).Do([](GameObject& go) {
            go.GetComponent<ui::Label>()->alignment = TextAlign::Center;
        }),
    };
    // Extras go after the shared parts and are moved, so the vector is spent afterwards.
    for (Node& n : extra) {
        body.push_back(std::move(n));
    }
    return CanvasLayer(std::move(name), kStatusLayer, true)
        .Children({
            Panel("Shade", theme::kShade, 0).Fill(),
            Panel("Window").Center(600, 360).Children(std::move(body)),
        });
}

Node ReloadButton(ScreenContext ctx) {
    // The click captures the context by value, since the parameter is gone by the time the button
    // is pressed.
    return IconTextButton("ReloadButton", ctx.manager.Picture("icons", "back"), "Reload the game",
                          theme::kGo)
        .Corner({0.5, 0}, {0, 24}, {300, 60})
        .Do(OnClick([ctx] { ctx.player.ReloadGame(); }));
}

}  // namespace

Node WaitingForServerScreen(ScreenContext ctx) {
    return Status("waitingForServerScreen", nullptr, "Please wait",
                  "Waiting for the server to answer...",
                  {Picture("Spinner", ctx.manager.Picture("icons", "waiting"))
                       .Corner({0.5, 0}, {0, 62}, {64, 64})
                       .Pivot({0.5, 0.5})  // it turns about its centre
                       // One dot of its eight further on at each step, a turn a second.
                       .Do([](GameObject& go) { go.AddComponent<ui::Turning>(-360.0, 8.0); })},
                  false);
}

Node ConnectionLostScreen(ScreenContext ctx) {
    return Status("ConnectionLostScreen", ctx.manager.Picture("icons", "noconnection"),
                  "Connection lost",
                  "The game could not reach its server. Check your connection, then reload.",
                  {ReloadButton(ctx)});
}

Node AnotherLoginScreen(ScreenContext ctx) {
    return Status("AnotherLoginScreen", ctx.manager.Picture("icons", "anotherlogin"),
                  "Signed in elsewhere",
                  "Your account has just been opened on another device. Reload to play here.",
                  {ReloadButton(ctx)});
}

Node ReviveCitiesScreen(ScreenContext ctx) {
    // Unlike the others this uses the common window, whose close button closes all panels through
    // the manager.
    return ScreenWindow("ReviveCitiesCanvas", "Revive cities",
                        ctx.manager.Picture("icons", "cities"),
                        [ctx] { ctx.manager.CloseALlPanels(); },
                        {Caption("Note", "Lost cities cannot be revived.", 20).Center(420, 40)});
}

}  // namespace screens

}  // namespace lumera
