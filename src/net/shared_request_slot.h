#pragma once

#include "engine/http.h"

namespace lumera {

// The shared request slot of the seven cache fetches. It belongs to the player state, the component
// beside the web client on the persistent object, which derives from this. A fetch stores its
// request here when it sends and hands its reply on only if the slot still holds that request, so
// a newer fetch silently supersedes an older one; emptying the slot drops whatever is in flight.
class SharedRequestSlot {
  public:
    virtual ~SharedRequestSlot() = default;

    HttpRequestPtr currentCacheRequest;
};

}  // namespace lumera
