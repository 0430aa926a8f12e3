#pragma once
// Opens a page outside the game (the store page of the update screen) in what the system uses
// for pages. The app implements it and hands it to the player-state store once.

#include <string>

namespace lumera {

class PageOpener {
  public:
    virtual ~PageOpener() = default;
    virtual void OpenPage(const std::string& url) = 0;
};

}  // namespace lumera
