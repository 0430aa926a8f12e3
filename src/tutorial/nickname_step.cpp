// Step 0: the player's nickname and country.

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/utf8.h"
#include "rules/numbers.h"
#include "rules/texts.h"
#include "tutorial/tutorial_behaviour.h"

namespace lumera {

// Shows the form and then sleeps until waitForTask falls. The Confirm button runs
// SelectUsernameAndCountry, and only a name accepted in AfterNicknameCheck clears the flag, so the
// step cannot end on a refused entry.
Routine TutorialBehaviour::AssigningCountryAndNickname(int tutorialPhase) {
    DisableTutorialHands();
    SetTutorialTextMessage(nullptr,
                           "Welcome general, please tell us how we should call you and the country "
                           "you wish to represent.",
                           "Left");
    ResetCharacterPos("Left");
    waitForTask = true;
    if (CountriesNicknameSelect) {
        CountriesNicknameSelect->SetActive(true);
    }
    auto done = [this] { return !waitForTask; };
    co_await Until(done);
    if (CountriesNicknameSelect) {
        CountriesNicknameSelect->SetActive(false);
    }
    HandOver(tutorialPhase, false);
}

void TutorialBehaviour::SelectUsernameAndCountry() {
    // While a call is still pending the press is dropped without a message, so pressing Confirm
    // twice does not send the name twice.
    if (player_.PendingCallCount() != 0 || nicknameText == nullptr ||
        CountriesDropDown == nullptr) {
        return;
    }
    const std::string typed = nicknameText->text();
    // The name is judged as it will be stored: a name of removed characters only is empty.
    const std::string cleaned = rules::sanitizeTextField(typed);
    if (cleaned.empty()) {
        world_.SpawnWarningMessage(3, "Please select a nickname.");
        return;
    }
    const float limit = world_.values().MaxLenghtForNicknames;
    if (static_cast<double>(ui::utf8::Length(typed)) > static_cast<double>(limit)) {
        world_.SpawnWarningMessage(
            3, "Nickname must be less than " + FormatFloat(limit) + " characters.");
        return;
    }
    // Kept in a member because AfterNicknameCheck needs it when the answer arrives, after this
    // method has returned.
    selectedCountry = CountriesDropDown->selectedText();
    // The prompt is itself the first option of the list, so an untouched list yields its text and
    // must count as no choice.
    if (selectedCountry == kCountryPrompt || selectedCountry.empty()) {
        world_.SpawnWarningMessage(3, "Please select a country.");
        return;
    }
    // The answer may come after the overlay is gone.
    Ref<TutorialBehaviour> self(this);
    auto answer = [self](bool ok) {
        if (self) {
            self->AfterNicknameCheck(ok);
        }
    };
    player_.CheckAndSaveUserNickName(cleaned, answer);
}

void TutorialBehaviour::AfterNicknameCheck(bool type) {
    // waitForTask stays true here, so the form remains open for another name.
    if (!type) {
        world_.SpawnWarningMessage(3, "That nickname is already taken! Please try another one.");
        return;
    }
    // The country is sent only once the name is accepted, and the step goes on without waiting for
    // that second save.
    player_.SetCurrentCountry(selectedCountry, player_.WebcallResultCheck());
    waitForTask = false;
}

}  // namespace lumera
