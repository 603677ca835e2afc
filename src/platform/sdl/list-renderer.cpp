#include "platform/sdl/list-renderer.h"

#include "platform/transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// In pixels.
constexpr double NEGLIGIBLE = 0.01;
// In pixels: a picture beyond this size is worth a batch of its own.
constexpr double LARGE_DIAGONAL = 400;
// Text that is scaled is rasterised at one of these multiples of its size, so that a zoom does not make a
// new image for every frame. Each is stretched a little before the next one takes over.
constexpr std::array TEXT_MAGNIFICATIONS{1.0, 2.0, 4.0};
constexpr double MAX_TEXT_STRETCH = 1.15;
// In pixels: how much wider or narrower than measured a line may come out of the rasteriser.
constexpr double MAX_TEXT_WIDTH_ERROR = 3;
// A bold line is struck twice, this many font sizes apart, which keeps it as wide as it was measured.
constexpr double BOLD_OFFSET = 0.035;

Uint8 toByte(double component) {
    return static_cast<Uint8>(std::lround(std::clamp(component, 0.0, 1.0) * 255));
}

SDL_Color toSdl(Color color) {
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

SDL_FPoint toSdl(Point point) {
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

SDL_Rect toSdl(const Bounds& bounds) {
    const auto whole = [](double pixels) { return static_cast<int>(std::lround(pixels)); };
    return {whole(bounds.x), whole(bounds.y), whole(bounds.x + bounds.width) - whole(bounds.x),
            whole(bounds.y + bounds.height) - whole(bounds.y)};
}

// Blending is much of what a pixel costs without a graphics card.
SDL_BlendMode blendMode(const DrawCommand& command, bool isShapeOpaque) {
    if (command.blend == Blend::additive) {
        return SDL_BLENDMODE_ADD;
    }
    return isShapeOpaque && command.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

Quad shifted(Quad quad, Point offset) {
    for (Point& corner : quad) {
        corner = corner + offset;
    }
    return quad;
}

bool isUpright(const Quad& quad) {
    return std::abs(quad[1].y - quad[0].y) < NEGLIGIBLE && std::abs(quad[3].x - quad[0].x) < NEGLIGIBLE;
}

// A pixel is drawn when its middle is inside the shape.
bool covers(const Quad& quad, const Bounds& pixels) {
    constexpr double INSET = 0.5 - NEGLIGIBLE;
    const Bounds shape = {quad[0].x, quad[0].y, quad[2].x - quad[0].x, quad[2].y - quad[0].y};
    return isUpright(quad) && shape.contains({pixels.x + INSET, pixels.y + INSET}) &&
           shape.contains({pixels.x + pixels.width - INSET, pixels.y + pixels.height - INSET});
}

// Whether each pixel of the texture's region falls exactly on one of the output.
bool isPixelForPixel(SDL_Texture& texture, const Bounds& region, const Quad& quad) {
    int width = 0;
    int height = 0;
    SDL_QueryTexture(&texture, nullptr, nullptr, &width, &height);
    const Point offset = quad[0] - Point{region.x * width, region.y * height};
    const Point size{region.width * width, region.height * height};
    return isUpright(quad) && length(quad[2] - quad[0] - size) < NEGLIGIBLE &&
           length(offset - Point{std::round(offset.x), std::round(offset.y)}) < NEGLIGIBLE;
}

double textMagnification(double scale) {
    for (const double magnification : TEXT_MAGNIFICATIONS) {
        if (scale <= magnification * MAX_TEXT_STRETCH) {
            return magnification;
        }
    }
    return TEXT_MAGNIFICATIONS.back();
}

// Text at its own size is sharp only when its pixels are the output's.
Quad snapped(const Bounds& pixels, Point middle) {
    return cornersOf(
        {std::round(middle.x + pixels.x), std::round(middle.y + pixels.y), pixels.width, pixels.height});
}

// Scales and turns a line's pixels as its box of `boxHeight` pixels was to give `box`.
Quad stretched(const Bounds& pixels, double boxHeight, const Quad& box) {
    const Point middle = midpoint(box[0], box[2]);
    const Point across = (box[1] - box[0]) * (1 / pixels.width);
    const Point down = (box[3] - box[0]) * (1 / boxHeight);
    Quad quad = cornersOf(pixels);
    for (Point& corner : quad) {
        corner = middle + across * corner.x + down * corner.y;
    }
    return quad;
}

// An output that is denser or larger than the device's screen gets sharper images than the device would.
std::string imageSuffix(const Viewport& viewport, double pixelsPerUnit) {
    return std::max(viewport.imageSuffix, ContentConfig{}.imageSuffixAt(pixelsPerUnit));
}

} // namespace

ListRenderer::ListRenderer(SDL_Renderer& renderer, Viewport viewport, Fonts& fonts, Console& console)
    : renderer_(renderer),
      viewport_(std::move(viewport)),
      projection_(viewport_, viewport_.screenPixels),
      pictures_(renderer, console),
      texts_(renderer, fonts) {
    fitOutput();
}

bool ListRenderer::prepare(const PicturePtr& picture) {
    return picture && pictures_.get(picture).texture;
}

// SDL joins neighbouring shapes of one texture, blend mode and clip into one batch.
void ListRenderer::draw(const DrawList& list) {
    fitOutput();
    const auto backdrop = std::find_if(list.rbegin(), list.rend(),
                                       [this](const DrawCommand& command) { return hidesAllBelow(command); });
    const bool hasBackdrop = backdrop != list.rend();
    if (!hasBackdrop || hasBars_) {
        SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(&renderer_);
    }
    for (auto command = hasBackdrop ? backdrop.base() - 1 : list.begin(); command != list.end(); ++command) {
        if (command->color.a > 0 && setClip(command->clip)) {
            std::visit([&](const auto& shape) { drawShape(shape, *command); }, command->shape);
        }
    }
    texts_.endFrame();
    pictures_.releaseUnused();
}

void ListRenderer::fitOutput() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&renderer_, &width, &height);
    projection_ = Projection(viewport_, {static_cast<double>(width), static_cast<double>(height)});
    hasBars_ = projection_.picture().x > 0 || projection_.picture().y > 0;
    pictures_.setSuffix(imageSuffix(viewport_, projection_.pixelsPerUnit()));
}

bool ListRenderer::hidesAllBelow(const DrawCommand& command) {
    const auto* shape = std::get_if<DrawPicture>(&command.shape);
    return shape && !command.clip && covers(toOutput(shape->quad), projection_.picture()) &&
           prepare(shape->picture) &&
           blendMode(command, pictures_.get(shape->picture).isOpaque) == SDL_BLENDMODE_NONE;
}

// False when nothing is left to draw in.
bool ListRenderer::setClip(const std::optional<Bounds>& clip) {
    const SDL_Rect picture = toSdl(projection_.picture());
    if (!clip) {
        SDL_RenderSetClipRect(&renderer_, hasBars_ ? &picture : nullptr);
        return true;
    }
    const SDL_Rect wanted = toSdl(projection_.toOutput(*clip));
    SDL_Rect shown;
    if (!SDL_IntersectRect(&picture, &wanted, &shown)) {
        return false;
    }
    SDL_RenderSetClipRect(&renderer_, &shown);
    return true;
}

void ListRenderer::drawShape(const DrawPicture& shape, const DrawCommand& command) {
    if (!prepare(shape.picture)) {
        return;
    }
    const PictureTexture& picture = pictures_.get(shape.picture);
    SDL_SetTextureBlendMode(picture.texture.get(), blendMode(command, picture.isOpaque));
    const Quad quad = toOutput(shape.quad);
    if (length(quad[2] - quad[0]) > LARGE_DIAGONAL && isPixelForPixel(*picture.texture, shape.region, quad)) {
        drawUnfiltered(*picture.texture, shape.region, quad, command.color);
    } else {
        drawQuad(*picture.texture, shape.region, quad, command.color);
    }
}

void ListRenderer::drawShape(const DrawTriangles& shape, const DrawCommand& command) {
    const SDL_Color color = toSdl(command.color);
    vertices_.clear();
    for (const Point corner : shape.corners) {
        vertices_.push_back({.position = toSdl(projection_.toOutput(corner)), .color = color});
    }
    SDL_SetRenderDrawBlendMode(&renderer_, blendMode(command, /*isShapeOpaque=*/true));
    SDL_RenderGeometry(&renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void ListRenderer::drawShape(const DrawText& shape, const DrawCommand& command) {
    const Quad box = toOutput(shape.quad);
    const double ownPixelSize = shape.font.size * projection_.pixelsPerUnit();
    const double shownPixelSize = length(box[3] - box[0]) / LINE_HEIGHT;
    const double pixelSize = ownPixelSize * textMagnification(shownPixelSize / ownPixelSize);
    const TextTexture& text = texts_.get(shape.font.name, pixelSize, shape.line);
    if (!text.texture) {
        return;
    }
    const bool isAtOwnSize = isUpright(box) &&
                             std::abs(box[3].y - box[0].y - pixelSize * LINE_HEIGHT) < NEGLIGIBLE &&
                             std::abs(box[1].x - box[0].x - text.pixels.width) <= MAX_TEXT_WIDTH_ERROR;
    const Quad quad = isAtOwnSize ? snapped(text.pixels, midpoint(box[0], box[2]))
                                  : stretched(text.pixels, pixelSize * LINE_HEIGHT, box);
    SDL_SetTextureBlendMode(text.texture.get(), blendMode(command, /*isShapeOpaque=*/false));
    drawQuad(*text.texture, WHOLE_PICTURE, quad, command.color);
    if (shape.isBold) {
        const Point offset = {shownPixelSize * BOLD_OFFSET, 0};
        drawQuad(*text.texture, WHOLE_PICTURE, shifted(quad, offset), command.color);
    }
}

void ListRenderer::drawQuad(SDL_Texture& texture, const Bounds& region, const Quad& quad, Color color) {
    constexpr std::array INDICES{0, 1, 2, 0, 2, 3};
    const Quad source = cornersOf(region);
    const SDL_Color tint = toSdl(color);
    std::array<SDL_Vertex, 4> vertices;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // SDL refuses a region that rounding has pushed over the edge.
        const Point inTexture = {std::clamp(source[i].x, 0.0, 1.0), std::clamp(source[i].y, 0.0, 1.0)};
        vertices[i] = {toSdl(quad[i]), tint, toSdl(inTexture)};
    }
    SDL_RenderGeometry(&renderer_, &texture, vertices.data(), vertices.size(), INDICES.data(),
                       INDICES.size());
}

// Without a graphics card, filtering is costly even where it changes nothing. SDL does not keep a texture's
// filter with the shapes that it has queued, so those are sent off before each change.
void ListRenderer::drawUnfiltered(SDL_Texture& texture, const Bounds& region, const Quad& quad, Color color) {
    SDL_RenderFlush(&renderer_);
    SDL_SetTextureScaleMode(&texture, SDL_ScaleModeNearest);
    drawQuad(texture, region, quad, color);
    SDL_RenderFlush(&renderer_);
    SDL_SetTextureScaleMode(&texture, SDL_ScaleModeLinear);
}

Quad ListRenderer::toOutput(const Quad& quad) const {
    Quad result;
    std::ranges::transform(quad, result.begin(),
                           [this](Point corner) { return projection_.toOutput(corner); });
    return result;
}

} // namespace platform
