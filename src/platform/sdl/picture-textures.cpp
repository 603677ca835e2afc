#include "platform/sdl/picture-textures.h"

#include "platform/sdl/picture-files.h"

#include <SDL_image.h>

#include <algorithm>
#include <span>
#include <utility>

namespace platform {

namespace {

// The decoded surface, and the same pixels in the one format that every texture has, so that the renderer
// needs only one shader for them.
struct Pixels {
    SurfacePtr decoded;
    SurfacePtr inTextureFormat;
};

// ABGR8888 becomes ARGB8888 where it is: the red and the blue of each pixel change places.
void swapRedAndBlue(SDL_Surface& surface) {
    for (int row = 0; row < surface.h; ++row) {
        auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + row * surface.pitch);
        for (Uint32& pixel : std::span(line, static_cast<std::size_t>(surface.w))) {
            pixel = (pixel & 0xff00ff00U) | ((pixel & 0xffU) << 16U) | ((pixel >> 16U) & 0xffU);
        }
    }
}

// A picture with an alpha channel, the largest kind, is turned round in place, so that it never needs a
// second copy of its pixels while its texture is made.
Pixels loadPixels(const std::filesystem::path& file) {
    SurfacePtr decoded(IMG_Load(file.c_str()));
    if (!decoded || SDL_MUSTLOCK(decoded.get()) || decoded->format->format != SDL_PIXELFORMAT_ABGR8888) {
        SurfacePtr converted(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                                     : nullptr);
        return {nullptr, std::move(converted)};
    }
    swapRedAndBlue(*decoded);
    SurfacePtr turned(SDL_CreateRGBSurfaceWithFormatFrom(decoded->pixels, decoded->w, decoded->h, 32,
                                                         decoded->pitch, SDL_PIXELFORMAT_ARGB8888));
    return {std::move(decoded), std::move(turned)};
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
    const Pixels pixels = loadPixels(file);
    const SDL_Surface* surface = pixels.inTextureFormat.get();
    TexturePtr texture = surface ? makeTexture(renderer_, *pixels.inTextureFormat) : nullptr;
    if (!texture) {
        console_.print("WARNING: cannot load the image " + file.string() + ": " + SDL_GetError());
        return {.file = file};
    }
    return {std::move(texture), isOpaque(*surface), file};
}

} // namespace platform
