#pragma once

#include "rig/rig.h"

#include <string>

namespace quorble {

// Carries out one line of the driver's language (see docs/driver.md), and answers with one line of JSON.
std::string runDriverCommand(Rig& rig, const std::string& line);

} // namespace quorble
