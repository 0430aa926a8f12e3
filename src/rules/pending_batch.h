#pragma once
// The pending-production batch: the queued production changes as one JSON array.

#include <string>
#include <vector>

#include "rules/records.h"

namespace lumera::rules {

// One object per change, in order, with the seven members under their own names and no blanks
// between the tokens. Texts that are not valid UTF-8 have their bad bytes replaced.
std::string PendingBatchJson(const std::vector<Parametros>& changes);

}  // namespace lumera::rules
