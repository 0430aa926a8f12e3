/*
 * Builds the node trees of the settings window and the two sign-in forms, and joins each tree to
 * the behaviour that runs it. The functions describe nodes, and Get names the pointer that
 * receives a control when its node is built. Those pointers live in a shared struct which the
 * closing Do step also holds, so they outlast the function that described the tree. That step runs
 * on the finished object and copies the pointers into the new behaviour, so a control must be
 * bound with Get to be reachable from there. Buttons reach the behaviour through Calls, or the
 * manager directly through a copied context.
 */
#include <memory>

#include "engine/ui/controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"
#include "screens/settings/settings.h"

namespace lumera::screens {

using namespace ui::tree;
namespace theme = ui::theme;

namespace {

// A line of the settings: a caption at the left, its control at the right.
Node Line(std::string name, std::string caption, double top, Node control) {
    // A line is 56 high and its callers step by 60, from 8 to 308, which leaves a gap of 4: the
    // Country line starts at 68 and ends at 124, and Music starts at 128. The control's anchors
    // and inset are set here, so callers don't place the box they pass in; they place just what is
    // inside it.
    return Box(name + "Line")
        .Do(Strip(top, 56, 0, 0))
        .Children({
            Caption(name + "Caption", std::move(caption), 18)
                .Anchors({0, 0}, {0.3, 1})
                .Inset(16, 0, 0, 0),
            control.Anchors({0.3, 0}, {1, 1}).Inset(0, 4, 16, 4),
        });
}

// The controls are written into parts when the nodes are built, which may be after this function
// has returned. The caller must therefore pass a struct that lives until then, as SettingsScreen
// does with its shared SettingsBuilt; a local one would leave dangling references.
Node SettingsTab(ScreenContext ctx, SettingsParts& parts) {
    // This helper refers to the function's own ctx, so it may be used only while the tree is being
    // described. The click handlers below run much later and capture ctx by copy for that reason.
    auto icon = [&ctx](const char* key) { return ctx.manager.Picture("icons", key); };
    // The 64 left free at the top holds the row of tabs, which is 52 high, and a gap of 12. The
    // other two tabs use the same inset, so the panels take each other's place exactly when the
    // tab changes.
    return Panel("SettingsPanel", theme::kPanelRaised)
        .Fill(0, 64, 0, 0)
        .Children({
            Line("Nickname", "Nickname", 8,
                 Box("NicknameBox")
                     .Children({
                         Text("UserNickname", "", screens::BoldText(22))
                             .Fill(0, 0, 200, 0)
                             .Get(parts.UserNickname),
                         IconTextButton("ChangeNicknameButton", icon("rename"), "Change",
                                        theme::kPanelEdge)
                             .Corner({1, 0.5}, {0, 0}, {190, 48})
                             .Do(Calls<SettingsCanvasBehaviour>([](SettingsCanvasBehaviour& s) {
                                 // The behaviour doesn't exist yet when this button is described:
                                 // SettingsScreen adds it to the window at the end. The button
                                 // therefore names the type and receives the instance as an
                                 // argument, instead of capturing a pointer.
                                 s.OpenNicknameChangeKeyboard();
                             })),
                     })),
            Line("Country", "Country", 68,
                 Box("CountryBox")
                     .Children({
                         Picture("UserCountryImage", icon("worldrank"))
                             .Corner({0, 0.5}, {0, 0}, {52, 40})
                             .Get(parts.UserCountryImage),
                         Text("UserCountry", "", screens::BoldText(20))
                             .Anchors({0, 0}, {0.45, 1})
                             .Inset(60, 0, 0, 0)
                             .Get(parts.UserCountry),
                         Choice("countryList")
                             .Anchors({0.45, 0}, {1, 1})
                             .Inset(8, 0, 0, 0)
                             .Get(parts.countryList),
                     })),
            Line("Music", "Music", 128,
                 Box("MusicBox")
                     .Children({
                         Picture("MusicIcon", icon("music")).Corner({0, 0.5}, {0, 0}, {40, 40}),
                         SliderBar("MusicSlider", 0, 1).Fill(56, 2, 20, 2).Get(parts.MusicSlider),
                     })),
            Line("Effects", "Effects", 188,
                 Box("EffectsBox")
                     .Children({
                         Picture("SfxIcon", icon("sfx")).Corner({0, 0.5}, {0, 0}, {40, 40}),
                         SliderBar("SFXslider", 0, 1).Fill(56, 2, 20, 2).Get(parts.SFXslider),
                     })),
            Line("Tiles", "Map imagery on Wi-Fi", 248,
                 Box("TilesBox")
                     .Children({Switch("TileCacheToggle")
                                    .Corner({0, 0.5}, {0, 0}, {88, 44})
                                    .Get(parts.TileCacheToggle)})),
            Line(
                "Account", "Account", 308,
                Box("AccountBox")
                    .Children({
                        Text("AccountText", "", theme::Body())
                            .Anchors({0, 0}, {0.4, 1})
                            .Inset(0, 0, 0, 0)
                            .Get(parts.AccountText),
                        Box("AccountButtons")
                            .Anchors({0.4, 0}, {1, 1})
                            .Inset(0, 0, 0, 0)
                            .Children({
                                IconTextButton("OpenLogInButton", icon("userrank"), "Sign in",
                                               theme::kGo)
                                    .Anchors({0, 0}, {0.5, 1})
                                    .Inset(0, 0, 6, 0)
                                    .Do(OnClick([ctx] { ctx.manager.OpenCloseLoginScreen(true); })),
                                IconTextButton("OpenRegisterButton", icon("confirm"), "Register",
                                               theme::kPanelEdge)
                                    .Anchors({0.5, 0}, {1, 1})
                                    .Inset(6, 0, 0, 0)
                                    .Do(OnClick(
                                        [ctx] { ctx.manager.OpenCloseRegisterScreen(true); }))
                                    .Get(parts.OpenRegisterButton),
                            }),
                    })),
        });
}

// Fixed text with nothing to refresh, so this tab takes neither the context nor the parts, and the
// behaviour holds no pointer into it.
Node InfoTab() {
    return Panel("InfoPanel", theme::kPanelRaised)
        .Fill(0, 64, 0, 0)
        .Children({
            Text("InfoTitle", "Lumera", theme::Title()).Do(Strip(16, 40, 16, 16)),
            Paragraph(
                "InfoText",
                "Place cities anywhere on land, build and upgrade, produce gold, oil and units, "
                "research stronger units and conquer other players' cities in timed battles. "
                "Shields keep a city safe for a day or a week; quests, the daily spin and "
                "video rewards bring extra gold, oil, gems and units.\n\n"
                "Borders: Natural Earth. Fonts: Lato and DejaVu.",
                19)
                .Fill(24, 70, 24, 16),
        });
}

// The field covers 56 to 120 from the top of the panel, and the button starts at 136, which leaves
// 16 between them. If the field's height changes, the button's offset has to follow. The daily
// limit in the caption is not kept here; the behaviour learns of it from the store's answer.
Node ContactTab(SettingsParts& parts) {
    return Panel("ContactPanel", theme::kPanelRaised)
        .Fill(0, 64, 0, 0)
        .Children({
            Caption("ContactCaption", "Tell us what you think of the game (one comment a day).", 18)
                .Do(Strip(16, 30, 16, 16)),
            TextField("CommentText", "Your comment", ui::ContentType::Standard, 280)
                .Do(Strip(56, 64, 16, 16))
                .Get(parts.CommentText),
            IconTextButton("SendCommentButton", nullptr, "Send", theme::kGo)
                .Corner({1, 1}, {-16, -136}, {200, 56})
                .Do(Calls<SettingsCanvasBehaviour>(
                    [](SettingsCanvasBehaviour& s) { s.SubmitCumment(); })),
        });
}

Node Tab(std::string name, SpritePtr icon, std::string text, UISettingsPanels panel,
         ScreenContext ctx) {
    // The last argument is true for the Settings tab alone. It has to name the same tab whose
    // panel SettingsScreen leaves active, or the marked tab and the panel on show would differ
    // when the window first opens.
    return TabButton(
        std::move(name), std::move(icon), std::move(text),
        [ctx, panel] { ctx.manager.OpenSettingsPanel(panel); },
        panel == UISettingsPanels::SettingsPanel);
}

// A form window over the settings.
// The form's behaviour takes the parts its body handed over as it was built.
Node Form(ScreenContext ctx, std::string name, std::string title, std::function<void()> close,
          std::shared_ptr<RegisterLogInParts> parts, std::vector<Node> body) {
    // The caller must pass the same parts object that its body nodes were bound to with Get. With
    // another one the behaviour would copy null pointers, and its text fields would read as empty.
    // The shared pointer captured in the last step keeps the struct alive until the form is built;
    // after that the behaviour has its own copy. The title ends at 50 from the top, so the body
    // starts below it at 64.
    return CanvasLayer(std::move(name), kCardLayer, true)
        .Children({
            Panel("Shade", theme::kShade, 0).Fill(),
            Panel("Window").Center(640, 470).Children({
                Text("Title", std::move(title), theme::Title()).Do(Strip(10, 40, 60, 60)),
                IconTextButton("CloseButton", nullptr, "X", theme::kDanger)
                    .Corner({1, 1}, {-8, -8}, {52, 44})
                    .Do(OnClick(std::move(close))),
                Box("Body").Fill(24, 64, 24, 20).Children(std::move(body)),
            }),
        })
        .Do([ctx, parts](GameObject& go) { go.AddComponent<RegisterLogInBehaviour>(ctx, *parts); });
}

// Fields are 56 high and the forms step them by 66, which leaves a gap of 10: the second starts at
// 66, the third at 132.
Node Field(std::string name, std::string placeholder, ui::ContentType type, double top) {
    return TextField(std::move(name), std::move(placeholder), type, 64).Do(Strip(top, 56, 0, 0));
}

// A note is laid out as visible, but the behaviour's Awake hides it and shows it again once a
// request has been sent. Its space stays reserved meanwhile, since the nodes below have fixed
// positions: in the log-in form it covers 128 to 172 and the button follows at 176.
Node Note(std::string name, std::string text, double top) {
    return Paragraph(std::move(name), std::move(text), 16).Do(Strip(top, 44, 0, 0));
}

}  // namespace

// Binds just the log-in half of the parts; the registration pointers stay null. The three password
// buttons differ in their source: two read the e-mail typed above, while the resend at the bottom
// uses the account's own and is shown only to a signed-in player.
Node LogInForm(ScreenContext ctx) {
    auto icon = [&ctx](const char* key) { return ctx.manager.Picture("icons", key); };
    auto parts = std::make_shared<RegisterLogInParts>();
    return Form(
        ctx, "LogInScreen", "Sign in", [ctx] { ctx.manager.OpenCloseLoginScreen(false); }, parts,
        {
            Field("EmailLogin", "E-mail", ui::ContentType::Email, 0).Get(parts->EmailLogin),
            Field("PasswrodLogin", "Password", ui::ContentType::Password, 66)
                .Get(parts->PasswrodLogin),
            Note("LogINconfirmEmailText", "Look in your e-mail for the message we have just sent.",
                 128)
                .Get(parts->LogINconfirmEmailText),
            IconTextButton("LogInButton", icon("userrank"), "Sign in", theme::kGo)
                .Do(Strip(176, 56, 0, 0))
                .Do(Calls<RegisterLogInBehaviour>([](RegisterLogInBehaviour& f) { f.LogIN(); })),
            IconTextButton("RememberPasswordButton", icon("contact"), "Forgot password",
                           theme::kPanelEdge)
                .Anchors({0, 0}, {0.5, 0})
                .Inset(0, 0, 6, -56)
                .Do([](GameObject& go) {
                    // Both vertical anchors are 0, so the button's height comes from the -56 in
                    // its inset, and this line sets where the row stands above the bottom edge.
                    // The Change password button uses the same value; change both together to keep
                    // the two halves level.
                    go.GetComponent<ui::RectTransform>()->anchoredPosition.y = 64;
                })
                .Do(Calls<RegisterLogInBehaviour>(
                    [](RegisterLogInBehaviour& f) { f.RememberPassword(); })),
            IconTextButton("ChangePasswordButton", icon("rename"), "Change password",
                           theme::kPanelEdge)
                .Anchors({0.5, 0}, {1, 0})
                .Inset(6, 0, 0, -56)
                .Do([](GameObject& go) {
                    go.GetComponent<ui::RectTransform>()->anchoredPosition.y = 64;
                })
                .Do(Calls<RegisterLogInBehaviour>(
                    [](RegisterLogInBehaviour& f) { f.ChangePassword(); })),
            IconTextButton("ResendPasswordButton", icon("contact"), "Send my password again",
                           theme::kPanelEdge)
                .Do(BottomStrip(0, 56, 0, 0))
                .Do(Calls<RegisterLogInBehaviour>(
                    [](RegisterLogInBehaviour& f) { f.ResendPasswordDIrectly(); }))
                .Get(parts->ResendPasswordButton),
        });
}

// Binds just the registration half of the parts, for the same behaviour type as the log-in form.
// The third field ends at 188 and the note starts at 196, while the button hangs from the bottom
// edge, so a change in the window's height moves the button but not the fields.
Node RegisterForm(ScreenContext ctx) {
    auto parts = std::make_shared<RegisterLogInParts>();
    return Form(
        ctx, "RegisterScreen", "Register", [ctx] { ctx.manager.OpenCloseRegisterScreen(false); },
        parts,
        {
            Field("EmailRegister", "E-mail", ui::ContentType::Email, 0).Get(parts->EmailRegister),
            Field("PasswordRegister", "Password", ui::ContentType::Password, 66)
                .Get(parts->PasswordRegister),
            Field("ConfirmPasswordRegister", "Password again", ui::ContentType::Password, 132)
                .Get(parts->ConfirmPasswordRegister),
            Note("confirmEmailText",
                 "Look in your e-mail for the message that confirms your account.", 196)
                .Get(parts->confirmEmailText),
            IconTextButton("RegisterButton", ctx.manager.Picture("icons", "confirm"), "Register",
                           theme::kGo)
                .Do(BottomStrip(0, 56, 0, 0))
                .Do(Calls<RegisterLogInBehaviour>([](RegisterLogInBehaviour& f) { f.Register(); })),
        });
}

namespace {
// What the settings screen hands over as it is built: its behaviour's controls, the tab images
// and the tabs' panels.
struct SettingsBuilt {
    // Filled while the tree is built and read in the last step of SettingsScreen. An index means
    // the same tab in both arrays and in that step's keys: 0 is Settings, 1 is Game and 2 is
    // Contact. A new tab needs a place in all three and a larger loop bound.
    SettingsParts parts;
    ui::Image* tabImages[3] = {};
    GameObject* panels[3] = {};
};
}  // namespace

Node SettingsScreen(ScreenContext ctx) {
    auto icon = [&ctx](const char* key) { return ctx.manager.Picture("icons", key); };
    auto built = std::make_shared<SettingsBuilt>();
    return ScreenWindow(
               "InfoCanvas", "Settings", icon("settings"), [ctx] { ctx.manager.CloseALlPanels(); },
               {
                   Row("Tabs", 12)
                       .Do(Strip(0, 52))
                       .Children({
                           Tab("SettingsTab", icon("settings"), "Settings",
                               UISettingsPanels::SettingsPanel, ctx)
                               .Get(built->tabImages[0]),
                           Tab("InfoTab", icon("info"), "Game", UISettingsPanels::InfoPanel, ctx)
                               .Get(built->tabImages[1]),
                           Tab("ContactTab", icon("contact"), "Contact",
                               UISettingsPanels::ContactPanel, ctx)
                               .Get(built->tabImages[2]),
                       }),
                   SettingsTab(ctx, built->parts).Get(built->panels[0]),
                   InfoTab().Get(built->panels[1]),
                   ContactTab(built->parts).Get(built->panels[2]),
               })
        .Do([ctx, built](GameObject& go) {
            // The controls must be bound by now, because the constructor copies the parts as they
            // stand; a pointer written later would not reach the behaviour.
            go.AddComponent<SettingsCanvasBehaviour>(ctx, built->parts);
            const UISettingsPanels keys[] = {UISettingsPanels::SettingsPanel,
                                             UISettingsPanels::InfoPanel,
                                             UISettingsPanels::ContactPanel};
            // The false says that these are the settings' tab images and not the shop's. They go
            // over in tab order.
            ctx.manager.RegisterTabImages(
                false,
                std::vector<ui::Image*>(std::begin(built->tabImages), std::end(built->tabImages)));
            for (int i = 0; i < 3; ++i) {
                ctx.manager.RegisterSettingsPanel(keys[i], built->panels[i]);
                // Panels are built active, so the two that are not shown first are switched off
                // here. Later changes of tab go through the manager, which knows the panels by the
                // keys registered in this loop.
                built->panels[i]->SetActive(keys[i] == UISettingsPanels::SettingsPanel);
            }
        })
        .Do(FitsBody({0, DesignBodyHeight()}));
}

}  // namespace lumera::screens
