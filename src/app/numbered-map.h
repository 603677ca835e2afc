#pragma once

#include "common/platform-names.h"

// A map keyed by whole numbers is saved as an array when its keys run from 1 without a gap, and otherwise as
// an object with the keys in decimal.
namespace quorble::numberedMap {

// From either form. Anything else is an empty map.
Json toObject(const Json& saved);
Json toSavedForm(Json object);

} // namespace quorble::numberedMap
