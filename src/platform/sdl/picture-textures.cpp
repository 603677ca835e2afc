#include "platform/sdl/picture-textures.h"

#include "platform/sdl/picture-files.h"

#include <SDL_image.h>

#include <algorithm>
#include <span>

namespace platform {

namespace {

// Every texture has the same format, so that the renderer needs only one shader for them.
SurfacePtr loadPixels(const std::filesystem::path& file) {
    const SurfacePtr decoded(IMG_Load(file.c_str()));
    return SurfacePtr(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                              : nullptr);
}

bool isOpaque(const SDL_Surface& surface) {
    const std::span pixels(static_cast<const Uint32*>(surface.pixels),
                           static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h));
    const Uint32 alpha = surface.format->Amask;
    return std::ranges::all_of(pixels, [alpha](Uint32 pixel) { return (pixel & alpha) == alpha; });
}

} // namespace

TexturePtr makeTexture(SDL_Renderer& renderer, SDL_Surface& surface) {
    TexturePtr texture(SDL_CreateTextureFromSurface(&renderer, &surface));
    if (texture) {
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    return texture;
}

const PictureTexture& PictureTextures::get(const PicturePtr& picture) {
    if (const auto found = textures_.find(picture); found != textures_.end()) {
        return found->second;
    }
    releaseUnused();
    return textures_[picture] = decode(fileOf(picture));
}

void PictureTextures::setSuffix(const std::string& suffix) {
    if (suffix == suffix_) {
        return;
    }
    suffix_ = suffix;
    releaseUnused();
    for (auto& [picture, texture] : textures_) {
        if (const std::filesystem::path file = fileOf(picture.lock()); file != texture.file) {
            texture = decode(file);
        }
    }
}

void PictureTextures::releaseUnused() {
    std::erase_if(textures_, [](const auto& entry) { return entry.first.expired(); });
}

std::filesystem::path PictureTextures::fileOf(const PicturePtr& picture) const {
    const auto* file = dynamic_cast<const PictureFile*>(picture.get());
    return file ? file->variant(suffix_) : std::filesystem::path();
}

PictureTexture PictureTextures::decode(const std::filesystem::path& file) {
    const SurfacePtr pixels = loadPixels(file);
    TexturePtr texture = pixels ? makeTexture(renderer_, *pixels) : nullptr;
    if (!texture) {
        console_.print("WARNING: cannot load the image " + file.string() + ": " + SDL_GetError());
        return {.file = file};
    }
    return {std::move(texture), isOpaque(*pixels), file};
}

} // namespace platform
