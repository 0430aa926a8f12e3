// Call discipline: the deferred-action queue, the watchdog of each blocking call, and the serial
// production queue with its pause-time batch.
#include <gtest/gtest.h>
#include "state_bed.h"
namespace lumera::testing {
namespace {}  // namespace
}  // namespace lumera::testing
