/*
 * Runs the settings screen and the sign-in forms: it checks what the player enters, hands it to
 * the store or the manager, and shows the outcome in labels or warnings. On the settings screen,
 * Awake attaches the change listeners and OnEnable refills the controls from the current state
 * through setters that don't notify, so a refresh is not mistaken for input. Requests that report
 * back pass a callback holding a Ref to the component and test it first, because the answer may
 * come after the component is gone. The results land in the After... methods, in LogINResult or in
 * the callback itself.
 */
#include "screens/settings/settings.h"

#include "engine/engine.h"
#include "engine/ui/controls.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"
#include "rules/support_functions.h"

namespace lumera {

using screens::SetPicture;
using screens::SetText;
using screens::Show;

// --- Settings ---

void SettingsCanvasBehaviour::Awake() {
    // The options go in before the listener is attached, so filling the list can't be taken for a
    // choice by the player and sent to the store as a change of country.
    if (countryList != nullptr) {
        countryList->AddOptions(ctx.manager.Countries());
        countryList->onValueChanged.AddListener([this](int) { ChangeOwnerCountry(); });
    }
    if (MusicSlider != nullptr) {
        MusicSlider->onValueChanged.AddListener([this](float) { ChangeMusicAudioVolume(); });
    }
    if (SFXslider != nullptr) {
        SFXslider->onValueChanged.AddListener([this](float) { ChangeSFXaudioVolume(); });
    }
    if (TileCacheToggle != nullptr) {
        TileCacheToggle->onValueChanged.AddListener([this](bool) { ChangeTileCacheToggle(); });
    }
}

// Before the game has started this leaves the controls as the layout built them. The setters
// without notification matter here: a notifying one would run the listeners from Awake, which
// store preferences again and ask the store to switch country.
void SettingsCanvasBehaviour::OnEnable() {
    if (!ctx.manager.gameStarted()) {
        return;
    }
    const std::string& country = ctx.player.PlayerCountry();
    SetText(UserNickname, ctx.player.PlayerNickname());
    SetText(UserCountry, country);
    // A country without a flag leaves the picture that is already there, at first the layout's
    // placeholder icon.
    if (ctx.manager.HasFlag(country)) {
        SetPicture(UserCountryImage, ctx.manager.Flag(country));
    }
    if (countryList != nullptr) {
        const auto& options = countryList->options;
        // The country is matched by the option's text, and its position becomes the value: with
        // France, Italy and Spain listed, Italy selects 1. Without a match the selection stays as
        // it was.
        for (std::size_t i = 0; i < options.size(); ++i) {
            if (options[i].text == country) {
                countryList->SetValueWithoutNotify(static_cast<int>(i));
            }
        }
    }
    if (TileCacheToggle != nullptr) {
        TileCacheToggle->SetIsOnWithoutNotify(ctx.manager.showCacheTiles());
    }
    if (MusicSlider != nullptr) {
        MusicSlider->SetValueWithoutNotify(ctx.manager.MusicVolume());
    }
    if (SFXslider != nullptr) {
        SFXslider->SetValueWithoutNotify(ctx.manager.EffectsVolume());
    }
    // A signed-in player can still open the sign-in form: to sign in again after another
    // device took the account, or to have the password sent again. Registering is for a
    // player without an account.
    Show(OpenRegisterButton, ctx.player.PlayerEmail().empty());
    SetText(AccountText, ctx.player.PlayerEmail().empty()
                             ? "Not signed in"
                             : "Signed in as " + ctx.player.PlayerEmail());
}

// A second tap first stops the routine still waiting under this name. Otherwise two waits could
// run side by side and each submit a nickname.
void SettingsCanvasBehaviour::OpenNicknameChangeKeyboard() {
    StopRoutine("OpenNicknameKeyboard");
    StartRoutine(OpenNicknameKeyboard(), "OpenNicknameKeyboard");
}

Routine SettingsCanvasBehaviour::OpenNicknameKeyboard() {
    ui::KeyboardOptions options;
    options.text = ctx.player.PlayerNickname();
    options.placeholder = ctx.player.PlayerNickname();
    options.characterLimit = ctx.manager.screenValues().MaxLenghtForNicknames;
    ui::KeyboardPtr keyboard = engine().ui().OpenKeyboard(options);
    // The condition holds its own copy of the keyboard pointer, and the routine resumes here once
    // the keyboard is no longer active.
    auto closed = [keyboard] { return !keyboard->active(); };
    co_await Until(closed);
    // Losing focus drops the entry without a warning; any other status goes on to the checks
    // below.
    if (keyboard->status() == ui::TouchScreenKeyboard::Status::LostFocus) {
        co_return;
    }
    // A cancelled keyboard still hands back its text. The cleaned name is what must not be
    // empty: one made only of removed characters is refused like an empty one.
    const std::string cleaned = ctx.support.sanitizeTextField(keyboard->text());
    if (cleaned.empty()) {
        Warn("Username cannot be empty!");
        co_return;
    }
    // The name is kept in a member because the store answers after this routine's locals are gone;
    // AfterNicknameCheck shows it from there.
    selectedName = cleaned;
    Ref<SettingsCanvasBehaviour> self(this);
    ctx.player.CheckAndSaveUserNickName(selectedName, [self](bool ok) {
        if (self) {
            self->AfterNicknameCheck(ok);
        }
    });
}

// The label changes only on success, so a refused name leaves the old one on show.
void SettingsCanvasBehaviour::AfterNicknameCheck(bool type) {
    if (!type) {
        Warn("That nickname is already taken! Please try another one.");
        return;
    }
    SetText(UserNickname, selectedName);
    ctx.manager.RefreshCityLabels(selectedName);
}

void SettingsCanvasBehaviour::ChangeOwnerCountry() {
    if (countryList == nullptr) {
        return;
    }
    // On success the label and flag are read back from the store instead of the dropdown, so they
    // show the country the store now holds.
    Ref<SettingsCanvasBehaviour> self(this);
    ctx.player.SwitchOwnerCountry(countryList->selectedText(), [self](bool ok) {
        if (self && ok) {
            SetText(self->UserCountry, self->ctx.player.PlayerCountry());
            if (self->ctx.manager.HasFlag(self->ctx.player.PlayerCountry())) {
                SetPicture(self->UserCountryImage,
                           self->ctx.manager.Flag(self->ctx.player.PlayerCountry()));
            }
        }
    });
}

// Reached through the slider's listener, which Awake attaches only when the slider exists; a
// direct call needs the slider too, as there is no null check here.
void SettingsCanvasBehaviour::ChangeMusicAudioVolume() {
    ctx.manager.StorePreference("MainMusicLevel", MusicSlider->value());
    ctx.manager.setMainMusicVolume(MusicSlider->value());
}

void SettingsCanvasBehaviour::ChangeSFXaudioVolume() {
    ctx.manager.StorePreference("SFXsoundLevel", SFXslider->value());
    ctx.manager.setSFXvolume(SFXslider->value());
}

void SettingsCanvasBehaviour::ChangeTileCacheToggle() {
    const bool on = TileCacheToggle->isOn();
    // Preferences are stored as floats, so the switch becomes 1 or 0.
    ctx.manager.StorePreference("TileCache", on ? 1.0f : 0.0f);
    ctx.manager.SetShowCacheTiles(on);
}

void SettingsCanvasBehaviour::SubmitCumment() {
    if (CommentText == nullptr || CommentText->text().empty()) {
        Warn("Comment cannot be empty!");
        return;
    }
    Ref<SettingsCanvasBehaviour> self(this);
    ctx.player.SendComment(CommentText->text(), [self](bool ok) {
        if (self) {
            self->AfterCommentCheck(ok);
        }
    });
}

// A refusal keeps the typed text in the field. CommentText needs no null check on success, because
// SubmitCumment sends nothing without it.
void SettingsCanvasBehaviour::AfterCommentCheck(bool type) {
    if (!type) {
        Warn("You can only send one comment per day!");
        return;
    }
    CommentText->SetText("");
    Warn("Your comment has been sent succesfully!");
}

// --- Sign-in forms ---

void RegisterLogInBehaviour::Awake() {
    Show(confirmEmailText, false);
    Show(LogINconfirmEmailText, false);
}

void RegisterLogInBehaviour::OnEnable() {
    // The direct resend is offered only to a signed-in player.
    Show(ResendPasswordButton, !ctx.player.PlayerEmail().empty());
}

namespace {
// Each form fills only its own half of the parts, so the other half's fields are null. Reading
// those as empty text lets the callers' checks for empty input cover them as well.
std::string TextOf(ui::InputField* field) {
    return field != nullptr ? field->text() : std::string();
}
}  // namespace

void RegisterLogInBehaviour::Register() {
    const std::string email = TextOf(EmailRegister);
    const std::string password = TextOf(PasswordRegister);
    const std::string confirm = TextOf(ConfirmPasswordRegister);
    if (email.empty() || password.empty() || confirm.empty()) {
        Warn("Email, password and password confirmation must not be empty.");
        return;
    }
    if (password != confirm) {
        Warn("Password and password confirmation do not match.");
        return;
    }
    // The length is taken in UTF-8 characters instead of bytes: "éa" takes three bytes but is
    // still too short.
    if (ui::utf8::Length(password) <= 2) {
        Warn("Password must be at least 3 characters long.");
        return;
    }
    // The registration call takes no callback, so the note appears as soon as the request is
    // handed over and says nothing about its result.
    ctx.player.SendRegistration(email, password);
    Show(confirmEmailText, true);
}

void RegisterLogInBehaviour::LogIN() {
    const std::string email = TextOf(EmailLogin);
    const std::string password = TextOf(PasswrodLogin);
    if (email.empty() || password.empty()) {
        Warn("Email, passowrd and password confirmation must not be empty.");
        return;
    }
    Ref<RegisterLogInBehaviour> self(this);
    ctx.player.AttemptLogIn(email, password, [self](bool ok) {
        if (self) {
            self->LogINResult(ok);
        }
    });
}

void RegisterLogInBehaviour::LogINResult(bool type) {
    if (type) {
        ctx.player.ReloadGame();
    } else {
        Warn("Incorrect email or password!");
    }
}

void RegisterLogInBehaviour::RememberPassword() {
    if (TextOf(EmailLogin).empty()) {
        Warn("Type the email on the input field.");
        return;
    }
    ctx.player.RememberPassword(TextOf(EmailLogin));
    Show(LogINconfirmEmailText, true);
}

// Like RememberPassword, this needs just the e-mail typed in the log-in form; the password field
// is not read.
void RegisterLogInBehaviour::ChangePassword() {
    if (TextOf(EmailLogin).empty()) {
        Warn("Type the email on the input field.");
        return;
    }
    ctx.player.SwitchPassword(TextOf(EmailLogin));
    Show(LogINconfirmEmailText, true);
}

// Uses the signed-in account's e-mail, not the one typed in the form. The flag is set after the
// first request and nothing here clears it, so further taps on this form do nothing.
void RegisterLogInBehaviour::ResendPasswordDIrectly() {
    if (sentPassword || ctx.player.PlayerEmail().empty()) {
        return;
    }
    ctx.player.RememberPassword(ctx.player.PlayerEmail());
    sentPassword = true;
}

}  // namespace lumera
