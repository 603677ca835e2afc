#pragma once

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/sdl/handles.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace platform {

struct PictureTexture {
    // Empty when the file could not be decoded.
    TexturePtr texture;
    bool isOpaque = false;
    std::filesystem::path file;
};

// One renderer's textures of the pictures that are in use.
class PictureTextures {
public:
    PictureTextures(SDL_Renderer& renderer, Console& console) : renderer_(renderer), console_(console) {}

    // Decodes the picture unless that has been done.
    const PictureTexture& get(const PicturePtr& picture);
    // Chooses between the base, "@2x" and "@4x" files, also for the pictures already decoded.
    void setSuffix(const std::string& suffix);
    void releaseUnused();

private:
    std::filesystem::path fileOf(const PicturePtr& picture) const;
    PictureTexture decode(const std::filesystem::path& file);

    SDL_Renderer& renderer_;
    Console& console_;
    std::string suffix_;
    std::map<std::weak_ptr<const Picture>, PictureTexture, std::owner_less<>> textures_;
};

// A texture of the surface's pixels, with linear filtering. Empty on failure.
TexturePtr makeTexture(SDL_Renderer& renderer, SDL_Surface& surface);

} // namespace platform
