#pragma once
// A layer of the interface. A canvas on an object without a canvas above it is a root: it fills
// the logical screen, and roots are drawn by sorting order (equal orders in the order they were
// made), each drawing its subtree in hierarchy order. A canvas inside another is drawn in place,
// unless it overrides the sorting, which makes it a layer of its own.
//
// A blocking canvas (a dialog or a full screen) takes every touch while it is shown: nothing
// beneath it is hit, wherever the touch lands.

#include <cstdint>

#include "engine/object.h"

namespace lumera::ui {

class UiSystem;

class Canvas : public Component {
  public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    bool blocksBeneath = false;

    // The canvas whose layer this one draws in (itself for a layer of its own).
    bool isLayer() const;
    std::uint64_t sequence() const { return sequence_; }

    void Awake() override;

  private:
    friend class UiSystem;
    std::uint64_t sequence_ = 0;
};

}  // namespace lumera::ui
