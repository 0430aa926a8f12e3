/*
 * Takes the game from the logo to the running main scene and gives the rest of the program access
 * to its long-lived components. The logo routine waits for the animation, switches on the loader
 * and destroys its own object. The loader then shows progress until its parts add up to a full
 * load, releases its assets and activates the main game. Progress is reported from outside through
 * UpdateLoadingElement, with lm pointing to the loader while it works. PersistentManager keeps one
 * object in pm, and its lookups return null while that object or the component is absent.
 */
#include "state/launch.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "net/web_server_manager.h"
#include "rules/support_functions.h"
#include "state/game_info.h"

namespace lumera {

LoadManager* LoadManager::lm = nullptr;
Ref<GameObject> PersistentManager::pm;

void LogoSceneBehaviour::PlayInitialAudio() {
    if (GameObject* audio = initialAudio.get()) {
        audio->SetActive(true);
    }
}

// Animation events arrive by name; a name not listed here is ignored.
void LogoSceneBehaviour::OnAnimationEvent(const std::string& name) {
    if (name == "AllowSceneActivation") {
        AllowSceneActivation();
    } else if (name == "PlayInitialAudio") {
        PlayInitialAudio();
    }
}

void LogoManager::Start() {
    StartRoutine(beginLogo(), "beginLogo");
}

Routine LogoManager::beginLogo() {
    LogoSceneBehaviour* behaviour = nullptr;
    // If the logo is missing or has no child, behaviour stays null and the loader starts without a
    // wait.
    if (GameObject* logo = IntroLogo.get(); logo != nullptr && logo->transform().childCount() > 0) {
        behaviour = logo->transform().GetChild(0)->gameObject()->GetComponent<LogoSceneBehaviour>();
    }
    // Both lines let a launch be timed without the logo's own length.
    log::Info("Logo shown");
    if (behaviour != nullptr) {
        Ref<LogoSceneBehaviour> watched(behaviour);
        // An emptied reference also ends the wait, so a logo destroyed early cannot hold up the
        // launch.
        auto finished = [watched] { return !watched || watched->finishedAnim; };
        co_await Until(finished);
    }
    log::Info("Logo finished");
    if (GameObject* logo = IntroLogo.get()) {
        scene().Destroy(logo);
    }
    IntroSprites.clear();
    IntroSound.reset();
    if (GameObject* loader = loadManager.get()) {
        loader->SetActive(true);
    }
    scene().Destroy(gameObject());
}

void LoadManager::Awake() {
    lm = this;
    loadingValues.assign(LoadingParts.size(), 0.0f);
}

void LoadManager::OnDestroy() {
    // Clears the pointer only if it is still this loader's, so that a newer loader stays
    // reachable.
    if (lm == this) {
        lm = nullptr;
    }
}

void LoadManager::Start() {
    // The parts are scene values set after Awake when the loader is built inactive.
    if (loadingValues.size() != LoadingParts.size()) {
        loadingValues.assign(LoadingParts.size(), 0.0f);
    }
    StartRoutine(StartLoadAsync(), "StartLoadAsync");
}

// Stores the progress of one part, where 1 means done, and shows the message. The enum value less
// 1 is the slot, so value 1 goes to slot 0. Elements other than the two tested here, or a slot
// beyond the list, change only the message.
void LoadManager::UpdateLoadingElement(LoadingPartsClass element, float value,
                                       const std::string& UImessage) {
    const int slot = static_cast<int>(element) - 1;
    if ((element == LoadingPartsClass::PlayGamesLoad ||
         element == LoadingPartsClass::RetreivingDatabaseInfo) &&
        slot < static_cast<int>(loadingValues.size())) {
        loadingValues[static_cast<std::size_t>(slot)] = value;
    }
    if (ui::Label* text = loadingText.get()) {
        text->text = UImessage;
    }
}

float LoadManager::ProgressElementsSum() const {
    float sum = 0;
    for (float v : loadingValues) {
        sum += v;
    }
    return sum;
}

// Gives whole percent with equal shares: two parts are worth 50 each, so a sum of 1.5 gives 75. An
// empty list counts as 100 and avoids a division by zero.
float LoadManager::CalculateAccumulatedProgress() const {
    if (LoadingParts.empty()) {
        return 100;
    }
    const float share = 100.0f / static_cast<float>(LoadingParts.size());
    return std::floor(ProgressElementsSum() * share);
}

Routine LoadManager::StartLoadAsync() {
    if (GameObject* canvas = LoadingUICanvas.get()) {
        canvas->SetActive(true);
    }
    if (GameObject* persistent = PersistentManager.get()) {
        persistent->SetActive(true);
    }
    Preferences& prefs = engine().prefs();
    if (AudioSource* music = loadingMusic.get()) {
        // With no saved level the music keeps the volume set in the scene.
        if (prefs.HasKey("MainMusicLevel")) {
            music->SetVolume(prefs.GetFloat("MainMusicLevel"));
        }
        music->Play();
    }
    // Runs once a frame until the sum reaches the number of parts; with no parts it is skipped at
    // once. A part that never reports its full value would keep the loading screen up.
    while (ProgressElementsSum() < static_cast<float>(LoadingParts.size())) {
        accumulatedProgress = CalculateAccumulatedProgress();
        if (ui::Label* percent = loadingProgressText.get()) {
            percent->text = std::to_string(static_cast<int>(accumulatedProgress)) + "%";
        }
        if (ui::Image* bar = loadingBarFill.get()) {
            bar->SetFillAmount(accumulatedProgress / 100.0f);
        }
        co_await NextFrame();
    }
    loadingBarFill.reset();
    // From here on code that looks for the loader through lm finds none, although its object is
    // destroyed only at the end.
    lm = nullptr;
    if (AudioSource* music = loadingMusic.get()) {
        music->Stop();
        music->clip.reset();
        scene().Destroy(music->gameObject());
    }
    if (GameObject* canvas = LoadingUICanvas.get()) {
        scene().Destroy(canvas);
    }
    IntroLogo.reset();
    Vignette.reset();
    fillBarBack.reset();
    fillBar.reset();
    IntroMusicAsset.reset();
    // The main game is switched on only after the load is complete and the loading screen has been
    // given up.
    if (GameObject* game = MainGame.get()) {
        game->SetActive(true);
        log::Info("Main game shown");
    }
    scene().Destroy(gameObject());
}

void PersistentManager::Awake() {
    pm = Ref<GameObject>(gameObject());
}

void PersistentManager::OnDestroy() {
    // Another object of this type being destroyed must not clear the reference to the current one.
    if (pm.get() == gameObject()) {
        pm.reset();
    }
}

// Looks the component up anew on each call. The result can be null before Awake has set pm or
// after the object is gone, so callers have to test it.
GameInfo* PersistentManager::gameInfo() {
    GameObject* object = pm.get();
    return object != nullptr ? object->GetComponent<GameInfo>() : nullptr;
}

SupportFunctions* PersistentManager::support() {
    GameObject* object = pm.get();
    return object != nullptr ? object->GetComponent<SupportFunctions>() : nullptr;
}

WebServerManager* PersistentManager::web() {
    GameObject* object = pm.get();
    return object != nullptr ? object->GetComponent<WebServerManager>() : nullptr;
}

void ClearCacheReloadGame::Start() {
    // The scene load dropped every object; their assets went with their last user, so the game
    // scene starts from nothing.
    engine().LoadScene(kGameSceneIndex);
}

}  // namespace lumera
