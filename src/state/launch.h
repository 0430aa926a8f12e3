#pragma once
// The launch: the logo, the loader with its bar and texts, the persistent object that carries the
// player's state, and the bounce scene of a whole-game reload.

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace lumera {

class GameInfo;
class SupportFunctions;
class WebServerManager;

inline constexpr int kGameSceneIndex = 0;
inline constexpr int kBounceSceneIndex = 1;

enum class LoadingPartsClass { None = 0, PlayGamesLoad = 1, RetreivingDatabaseInfo = 2 };

// On the animated logo: its animation's events land here.
class LogoSceneBehaviour : public Component {
  public:
    Ref<GameObject> initialAudio;  // plays the logo sound once shown
    bool finishedAnim = false;

    void AllowSceneActivation() { finishedAnim = true; }
    void PlayInitialAudio();
    void OnAnimationEvent(const std::string& name) override;
};

// On the logo object: waits for the animation's end, frees its art and wakes the loader.
class LogoManager : public Component {
  public:
    Ref<GameObject> IntroLogo;  // its first child carries LogoSceneBehaviour
    Ref<GameObject> loadManager;
    std::vector<SpritePtr> IntroSprites;
    AudioClipPtr IntroSound;

    void Start() override;
    Routine beginLogo();
};

// On the loader object: shows the progress of the loading parts until all are complete, then
// wakes the main game.
class LoadManager : public Component {
  public:
    // The loader while it exists; loading code reports progress through it.
    static LoadManager* lm;

    Ref<GameObject> PersistentManager;
    Ref<GameObject> LoadingUICanvas;
    Ref<GameObject> MainGame;
    Ref<AudioSource> loadingMusic;
    AudioClipPtr IntroMusicAsset;
    SpritePtr IntroLogo, Vignette, fillBarBack, fillBar;
    std::vector<std::string> LoadingParts;
    Ref<ui::Image> loadingBarFill;
    Ref<ui::Label> loadingText;
    Ref<ui::Label> loadingProgressText;
    std::vector<float> loadingValues;
    float accumulatedProgress = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void UpdateLoadingElement(LoadingPartsClass element, float value, const std::string& UImessage);
    float ProgressElementsSum() const;
    float CalculateAccumulatedProgress() const;
    Routine StartLoadAsync();
};

// On the persistent object: publishes it as pm, through which every class fetches the player
// state, the support services and the web client.
class PersistentManager : public Component {
  public:
    static Ref<GameObject> pm;

    void Awake() override;
    void OnDestroy() override;

    static GameInfo* gameInfo();
    static SupportFunctions* support();
    static WebServerManager* web();
};

// On the bounce scene's object: frees what nothing uses and loads the game scene again.
class ClearCacheReloadGame : public Component {
  public:
    void Start() override;
};

}  // namespace lumera
