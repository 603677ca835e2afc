#pragma once

#include "common/platform-names.h"
#include "platform/emitter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Reads the files that describe particle emitters.
namespace quorble::particleDesigner {

// Reads a ".pex" or ".json" file of the resource folder. A texture named inside the file is never used. A
// file of another kind, or one that is missing or malformed, gives a console line and nothing.
std::optional<platform::EmitterParams> loadParams(const std::filesystem::path& resourceFolder,
                                                  const std::string& fileName,
                                                  const std::string& textureFileName, Console& console);

// From the text of such a file, without a texture. Nothing when it is malformed.
std::optional<platform::EmitterParams> parsePex(std::string_view text);
std::optional<platform::EmitterParams> parseJson(std::string_view text);

} // namespace quorble::particleDesigner
