#pragma once

#include "platform/text-layout.h"

#include <string_view>
#include <vector>

namespace platform {

// Reads the markup of a rich text. Unknown tags are dropped; a "<" that opens no tag is plain text.
std::vector<TextBlock> parseMarkup(std::string_view markup);

} // namespace platform
