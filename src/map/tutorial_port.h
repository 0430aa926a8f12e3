#pragma once
// What the main-scene manager needs of the tutorial above it: the guided steps it starts and
// advances, the practice battle it begins and ends, the HUD buttons it gives back, and the
// training city. The tutorial implements it and hands it to the manager once; a game without a
// tutorial hands none.

#include "rules/records.h"

namespace lumera {

class TutorialPort {
  public:
    virtual ~TutorialPort() = default;

    // Runs the step of that saved progress.
    virtual void SetTutorial(int step) = 0;
    // The step that waits for the player's action goes on.
    virtual void AdvanceTask() = 0;
    // The practice battle on the city starts, and is won.
    virtual void StartDummyAttack(const CityPtr& city) = 0;
    virtual void TutorialFinishedAttackingCity(const CityPtr& city) = 0;
    // Turns on every HUD button the tutorial switched off.
    virtual void AllElementsOn() = 0;
    // The tutorial's training city, while it has one.
    virtual CityPtr PracticeCity() const = 0;
};

}  // namespace lumera
