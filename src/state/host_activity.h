#pragma once
// The host activity beside the game: it signs the player in, plays adverts, delivers push
// messages and reports the network type. The game calls it by method name without arguments;
// it answers later, between frames, by calling a method of a named scene object with one text.

#include <string>

namespace lumera {

class HostActivity {
  public:
    virtual ~HostActivity() = default;
    // "StartToken", "PlayAd", "LoadAd" or "CheckInternetConnectionType".
    virtual void Call(const std::string& method) = 0;
};

// A component the host can address by its object's name.
class HostMessageReceiver {
  public:
    virtual ~HostMessageReceiver() = default;
    // Runs the named method with the text; false when the receiver has no such method.
    virtual bool OnHostMessage(const std::string& method, const std::string& text) = 0;
};

}  // namespace lumera
