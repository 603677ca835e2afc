#pragma once

#include "platform/sdl/fonts.h"
#include "platform/sdl/handles.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace platform {

struct TextTexture {
    // Empty when there is nothing to show.
    TexturePtr texture;
    // The texture's pixels, around the middle of the line box.
    Bounds pixels;
};

// One renderer's textures of the lines that were drawn lately.
class TextTextures {
public:
    TextTextures(SDL_Renderer& renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}

    const TextTexture& get(const std::string& fontName, double pixelSize, const std::string& line);
    // Once the cache has outgrown its bounds, this drops all that the frame did not use.
    void endFrame();

private:
    using Key = std::tuple<double, std::string, std::string>;

    struct Entry {
        TextTexture text;
        std::uint64_t lastFrame = 0;
    };

    TextTexture make(const std::string& fontName, double pixelSize, const std::string& line);
    bool isOverfull() const;

    SDL_Renderer& renderer_;
    Fonts& fonts_;
    std::map<Key, Entry, std::less<>> entries_;
    std::uint64_t frame_ = 0;
};

} // namespace platform
