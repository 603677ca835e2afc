#pragma once

#include "platform/files.h"

#include <cstddef>
#include <string>

namespace platform {

// A member of a record that may be damaged: `fallback` when it is missing or of another type.
Json memberOr(const Json& record, const std::string& name, Json fallback);

// Appends to an array, which then loses its oldest elements beyond `limit`.
void appendBounded(Json& array, Json element, std::size_t limit);

} // namespace platform
