#pragma once
// The settings screen (nickname, country, volumes, the map-tile overlay; the game's information;
// a comment to its makers) and the sign-in forms (registration, log-in, password reminder and
// change). They validate what is typed, call the store and show the outcome as warnings.

#include <string>

#include "engine/object.h"
#include "engine/routine.h"
#include "screens/screen_ports.h"
#include "screens/widgets/screen_kit.h"

namespace lumera {
namespace ui {
class Dropdown;
class InputField;
class Label;
class Slider;
class Toggle;
}  // namespace ui

// The settings' controls, handed over as the layout builds them.
struct SettingsParts {
    ui::Label *UserNickname = nullptr, *UserCountry = nullptr;
    ui::Image* UserCountryImage = nullptr;
    ui::InputField* CommentText = nullptr;
    ui::Dropdown* countryList = nullptr;
    ui::Slider *MusicSlider = nullptr, *SFXslider = nullptr;
    ui::Toggle* TileCacheToggle = nullptr;
    GameObject* OpenRegisterButton = nullptr;
    ui::Label* AccountText = nullptr;
};

class SettingsCanvasBehaviour : public Component, public SettingsParts {
  public:
    SettingsCanvasBehaviour(ScreenContext context, const SettingsParts& parts)
        : SettingsParts(parts), ctx(context) {}
    void Awake() override;
    void OnEnable() override;

    void OpenNicknameChangeKeyboard();
    void AfterNicknameCheck(bool type);
    void ChangeOwnerCountry();
    void ChangeMusicAudioVolume();
    void ChangeSFXaudioVolume();
    void ChangeTileCacheToggle();
    void SubmitCumment();
    void AfterCommentCheck(bool type);

    std::string selectedName;
    ScreenContext ctx;

  private:
    Routine OpenNicknameKeyboard();
    void Warn(const std::string& text) { ctx.manager.SpawnWarningMessage(3, text); }
};

// The controls of the sign-in and register forms; each form builds its own half.
struct RegisterLogInParts {
    GameObject* confirmEmailText = nullptr;
    ui::InputField *EmailRegister = nullptr, *PasswordRegister = nullptr,
                   *ConfirmPasswordRegister = nullptr;
    GameObject* LogINconfirmEmailText = nullptr;
    ui::InputField *EmailLogin = nullptr, *PasswrodLogin = nullptr;
    GameObject* ResendPasswordButton = nullptr;
};

class RegisterLogInBehaviour : public Component, public RegisterLogInParts {
  public:
    RegisterLogInBehaviour(ScreenContext context, const RegisterLogInParts& parts)
        : RegisterLogInParts(parts), ctx(context) {}
    void Awake() override;
    void OnEnable() override;

    void Register();
    void LogIN();
    void RememberPassword();
    void ChangePassword();
    void ResendPasswordDIrectly();
    void LogINResult(bool type);

    bool sentPassword = false;
    ScreenContext ctx;

  private:
    void Warn(const std::string& text) { ctx.manager.SpawnWarningMessage(3, text); }
};

namespace screens {
Node SettingsScreen(ScreenContext ctx);
Node LogInForm(ScreenContext ctx);
Node RegisterForm(ScreenContext ctx);
}  // namespace screens

}  // namespace lumera
