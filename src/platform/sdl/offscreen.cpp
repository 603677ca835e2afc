/*
 * Draws lists into memory and saves them as PNG files, without showing a window. The first write
 * makes a canvas and a list renderer, which later writes use again. The canvas tries an
 * accelerated SDL renderer with a texture as its target, then falls back to a software renderer on
 * a surface. Drawing and reading back both go through that one renderer, so a file holds what was
 * drawn last.
 */
#include "platform/sdl/offscreen.h"

#include "platform/sdl/fonts.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/list-renderer.h"
#include "platform/sdl/picture-files.h"

#include <SDL_image.h>

#include <optional>
#include <string>
#include <utility>

namespace platform {

namespace {

// A renderer whose picture can be read back: OpenGL where it can be had, or else SDL's own software one,
// which filters less well.
class Canvas {
public:
    explicit Canvas(Size size)
        : pixels_(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width),
                                                 static_cast<int>(size.height), 0, SDL_PIXELFORMAT_RGB888)) {
        if (pixels_ && !openAccelerated()) {
            // The texture goes first because it belongs to the renderer that the next line
            // replaces.
            target_.reset();
            renderer_.reset(SDL_CreateSoftwareRenderer(pixels_.get()));
        }
    }

    SDL_Renderer* renderer() const { return renderer_.get(); }

    bool writePng(const std::filesystem::path& file) {
        const OverlookedLeaks overlooked;
        // This format has no alpha, so the file is opaque.
        const SurfacePtr rgb(
            SDL_CreateRGBSurfaceWithFormat(0, pixels_->w, pixels_->h, 0, SDL_PIXELFORMAT_RGB24));
        return rgb &&
               SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGB24, rgb->pixels, rgb->pitch) ==
                   0 &&
               IMG_SavePNG(rgb.get(), file.c_str()) == 0;
    }

private:
    bool openAccelerated() {
        const ScopedHint driver("SDL_VIDEODRIVER", "offscreen");
        // Nobody reads SDL's events here, so its handlers would make the process deaf to Ctrl-C.
        const ScopedHint signals(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        const MutedStandardError muted;
        const OverlookedLeaks overlooked;
        if (!video_.emplace(SDL_INIT_VIDEO).isReady()) {
            return false;
        }
        // The window can stay at 1 by 1 since drawing goes to the target texture, which has the
        // full size. A step that fails leaves null for the next, so the last check covers all
        // three.
        window_.reset(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
        renderer_.reset(window_ ? SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED) : nullptr);
        target_.reset(renderer_ ? SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888,
                                                    SDL_TEXTUREACCESS_TARGET, pixels_->w, pixels_->h)
                                : nullptr);
        return target_ && SDL_SetRenderTarget(renderer(), target_.get()) == 0;
    }

    // Members go in reverse order: the texture before its renderer, the renderer before its window
    // and the surface it may draw on, and the video subsystem last.
    std::optional<Subsystem> video_;
    SurfacePtr pixels_;
    WindowPtr window_;
    RendererPtr renderer_;
    TexturePtr target_;
};

} // namespace

class Offscreen::Impl : public Graphics {
public:
    Impl(std::filesystem::path resourceFolder, Viewport viewport, Console& console)
        : viewport_(std::move(viewport)),
          console_(console),
          files_(std::move(resourceFolder), console),
          fonts_(console) {}

    PicturePtr loadPicture(const std::string& path) override {
        return files_.find(path, viewport_.imageSuffix);
    }

    Size measureText(const Font& font, std::string_view line) override { return fonts_.measure(font, line); }

    bool writePng(const DrawList& list, const std::filesystem::path& file) {
        // A canvas without a renderer is kept too, so a failed start is not tried again and later
        // calls end in the error below.
        if (!canvas_ && canvas_.emplace(viewport_.screenPixels).renderer()) {
            renderer_.emplace(*canvas_->renderer(), viewport_, fonts_, console_);
        }
        if (renderer_) {
            renderer_->draw(list);
            if (canvas_->writePng(file)) {
                return true;
            }
        }
        console_.print("ERROR: cannot write " + file.string() + ": " + SDL_GetError());
        return false;
    }

private:
    Viewport viewport_;
    Console& console_;
    PictureFiles files_;
    Fonts fonts_;
    std::optional<Canvas> canvas_;
    // Declared last so that it goes first, as it refers to the canvas's renderer and to the fonts.
    std::optional<ListRenderer> renderer_;
};

Offscreen::Offscreen(std::filesystem::path resourceFolder, Viewport viewport, Console& console)
    : impl_(std::make_unique<Impl>(std::move(resourceFolder), std::move(viewport), console)) {}

Offscreen::~Offscreen() = default;

Graphics& Offscreen::graphics() {
    return *impl_;
}

bool Offscreen::writePng(const DrawList& list, const std::filesystem::path& file) {
    return impl_->writePng(list, file);
}

} // namespace platform
