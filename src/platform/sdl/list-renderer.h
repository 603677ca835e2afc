#pragma once

#include "platform/device.h"
#include "platform/draw-list.h"
#include "platform/sdl/picture-textures.h"
#include "platform/sdl/projection.h"
#include "platform/sdl/text-textures.h"

#include <vector>

namespace platform {

// Draws lists on an SDL renderer's target, whatever its size. It must go before that renderer.
class ListRenderer {
public:
    ListRenderer(SDL_Renderer& renderer, Viewport viewport, Fonts& fonts, Console& console);

    // Decodes a picture ahead of its first drawing; false when that fails.
    bool prepare(const PicturePtr& picture);
    void draw(const DrawList& list);

private:
    void fitOutput();
    bool hidesAllBelow(const DrawCommand& command);
    bool setClip(const std::optional<Bounds>& clip);
    void drawShape(const DrawPicture& shape, const DrawCommand& command);
    void drawShape(const DrawTriangles& shape, const DrawCommand& command);
    void drawShape(const DrawText& shape, const DrawCommand& command);
    // The quad is in output pixels.
    void drawQuad(SDL_Texture& texture, const Bounds& region, const Quad& quad, Color color);
    void drawUnfiltered(SDL_Texture& texture, const Bounds& region, const Quad& quad, Color color);
    Quad toOutput(const Quad& quad) const;

    SDL_Renderer& renderer_;
    Viewport viewport_;
    Projection projection_;
    bool hasBars_ = false;
    PictureTextures pictures_;
    TextTextures texts_;
    std::vector<SDL_Vertex> vertices_;
};

} // namespace platform
