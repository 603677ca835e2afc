/*
 * Opens an SDL window and runs an app in it, frame by frame. Each frame measures the time passed,
 * hands the queued events to WindowInput, advances the runtime and lets it draw into a list. That
 * list reaches the screen only if it differs from the one shown or the window has lost its
 * contents. Between frames, run sleeps until the pacer's planned waking or an event, whereas other
 * hosts call canSkipFrame and runFrame themselves.
 */
#include "platform/sdl/window.h"

#include "platform/sdl/fonts.h"
#include "platform/sdl/frame-pacer.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/list-renderer.h"
#include "platform/sdl/picture-files.h"
#include "platform/sdl/window-input.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

namespace platform {

namespace {

using Duration = std::chrono::duration<Millis, std::milli>;

constexpr int SMALLEST_WIDTH = 240;
constexpr int SMALLEST_HEIGHT = 135;

Millis realTime() {
    return Duration(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The hints come before the subsystem starts, since SDL reads some of them only then.
Subsystem startVideo() {
    // Touches and mouse must not imitate each other, or one finger would arrive a second time as a
    // mouse pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint("SDL_MOUSE_AUTO_CAPTURE", "1");
    // A sleep leaves SDL's end-of-events mark in the queue, which holds back the event that ends it.
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    return Subsystem(SDL_INIT_VIDEO);
}

// Without a display SDL falls back to a driver that shows nothing, which is only good when asked for.
bool hasDisplay(const Subsystem& video) {
    if (!video.isReady()) {
        return false;
    }
    // SDL has a current driver only once video has started, so the check above must come first: a
    // string_view cannot be made from null.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    return (driver != "offscreen" && driver != "dummy" && driver != "evdev") ||
           (requested && driver == requested);
}

// The device's screen, made smaller where the desktop has no room for it.
SDL_Point initialSize(Size screen) {
    double scale = 1;
    if (SDL_Rect room; SDL_GetDisplayUsableBounds(0, &room) == 0) {
        // A screen of 1080 by 1920 in a room of 1920 by 1040 gets the scale 1040 / 1920, about
        // 0.54, and so a window of 585 by 1040. The scale never exceeds 1, and it stays 1 if SDL
        // cannot tell the room.
        scale = std::min({scale, room.w / screen.width, room.h / screen.height});
    }
    return {static_cast<int>(std::lround(screen.width * scale)),
            static_cast<int>(std::lround(screen.height * scale))};
}

// Passes a pointer through, or throws with SDL's latest error. It wraps the SDL call directly, so
// that no other call can replace that error first.
template <class T>
T* orThrow(T* made) {
    if (!made) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    return made;
}

// It stays hidden at first, since choosing a renderer may replace it.
WindowPtr openWindow(const Subsystem& video, const WindowConfig& config) {
    if (!hasDisplay(video)) {
        throw std::runtime_error("cannot open a window: there is no display");
    }
    const SDL_Point size = initialSize(config.viewport.screenPixels);
    return WindowPtr(orThrow(
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)));
}

RendererPtr openRenderer(SDL_Window& window) {
    const OverlookedLeaks overlooked;
    return RendererPtr(orThrow(SDL_CreateRenderer(&window, -1, SDL_RENDERER_PRESENTVSYNC)));
}

void present(SDL_Renderer& renderer) {
    const OverlookedLeaks overlooked;
    SDL_RenderPresent(&renderer);
}

// After these events the window must be painted again even if the app's picture is the same.
bool spoilsPicture(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT &&
           (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_RESTORED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
}

// Window events and the wish to quit are not listed, so they reach the app even while input is
// dropped.
bool isPlayerInput(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return true;
    default:
        return false;
    }
}

void waitForNextFrame(FramePacer& pacer, Runtime& runtime) {
    // A suspended app has no next task to wake for, so its scheduler is not asked.
    const Millis waking =
        pacer.planWaking(runtime.isSuspended() ? std::nullopt : runtime.scheduler().idleTime());
    if (const Millis left = waking - realTime(); left > 0 && waking > pacer.earliestFrame()) {
        // The null pointer leaves the event in the queue, where takeEvents finds it. The time is
        // rounded up to whole milliseconds, as rounding down would wake the loop too early.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left)));
    }
    // An event may have cut the wait short, and this still holds the next frame back until the
    // pacer's earliest time. A negative duration returns at once.
    std::this_thread::sleep_for(Duration(pacer.earliestFrame() - realTime()));
}

} // namespace

class Window::Impl : public Graphics {
public:
    Impl(WindowConfig config, Console& console)
        : config_(std::move(config)),
          video_(startVideo()),
          window_(openWindow(video_, config_)),
          output_(openRenderer(*window_)),
          files_(config_.resourceFolder, console, config_.pictureFormat),
          fonts_(console),
          renderer_(*output_, config_.viewport, fonts_, console) {
        setIcon(console);
        SDL_SetWindowMinimumSize(window_.get(), SMALLEST_WIDTH, SMALLEST_HEIGHT);
        SDL_StopTextInput();
        // The window appears last, once its icon and smallest size are set. Any failure to open
        // the window or the renderer has thrown before this.
        SDL_ShowWindow(window_.get());
    }

    PicturePtr loadPicture(const std::string& path) override {
        PicturePtr picture = files_.find(path, config_.viewport.imageSuffix);
        // Finding the file is not enough: a picture that the renderer cannot prepare is given back
        // as an empty pointer too.
        return renderer_.prepare(picture) ? picture : nullptr;
    }

    Size measureText(const Font& font, std::string_view line) override { return fonts_.measure(font, line); }

    void run(Runtime& runtime) {
        while (runFrame(runtime, Window::Input::take)) {
            // The pacer exists here, because runFrame makes it on its first call.
            waitForNextFrame(*pacer_, runtime);
        }
    }

    bool canSkipFrame(Runtime& runtime) {
        // The first frame is never skipped, as it creates the pacer. A spoilt window or a waiting
        // event also needs a frame at once.
        if (!pacer_ || isSpoilt_ || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) {
            return false;
        }
        const Millis waking =
            pacer_->planWaking(runtime.isSuspended() ? std::nullopt : runtime.scheduler().idleTime());
        // Work that is due within half a frame is done now, since the next call could come too
        // late for it.
        return waking - realTime() > FRAME_TIME / 2;
    }

    // Input comes a frame's time before the picture: a motion that it starts shows at once, yet is not
    // charged with the sleep before it.
    bool runFrame(Runtime& runtime, Window::Input input) {
        // WindowInput keeps a reference to this runtime, so later calls must pass the same one,
        // and it must outlive their use.
        if (!input_) {
            input_.emplace(runtime);
            pacer_.emplace(realTime());
        }
        Millis passed = pacer_->beginFrame(realTime());
        if (passed > 2 * FRAME_TIME) {
            // The exchange gives the full time to the subtraction and leaves one frame in passed.
            // After a pause of 10 frames the app advances by 9, then takes the input, then
            // advances by 1.
            runtime.advance(std::exchange(passed, FRAME_TIME) - FRAME_TIME);
        }
        takeEvents(*input_, input);
        runtime.advance(passed);
        // Events and both advances can end the app, so this is asked after them and nothing is
        // drawn once it has exited.
        if (runtime.hasExited()) {
            return false;
        }
        showChanges(runtime);
        return true;
    }

private:
    void setIcon(Console& console) {
        if (config_.iconPath.empty()) {
            return;
        }
        // A missing icon costs only a warning. SDL makes its own copy of the pixels, so the
        // surface may go at the end of this block.
        if (const SurfacePtr icon{IMG_Load((config_.resourceFolder / config_.iconPath).c_str())}) {
            SDL_SetWindowIcon(window_.get(), icon.get());
        } else {
            console.print("WARNING: cannot load the icon " + config_.iconPath);
        }
    }

    Size size() const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_.get(), &width, &height);
        return {static_cast<double>(width), static_cast<double>(height)};
    }

    void takeEvents(WindowInput& input, Window::Input mode) {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            // The flag stays set through the rest of the queue and across frames until a picture
            // has been presented. Dropped events still leave the queue, so they cannot act later.
            isSpoilt_ = isSpoilt_ || spoilsPicture(event);
            if (mode == Window::Input::take || !isPlayerInput(event)) {
                // The size is asked for at each event, since the window may have been resized in
                // between.
                input.handle(event, size());
            }
        }
    }

    void showChanges(Runtime& runtime) {
        // isSpoilt_ is left as it is, so a repaint that falls due while suspended happens after
        // the resume.
        if (runtime.isSuspended()) {
            return;
        }
        runtime.draw(next_);
        if (isSpoilt_ || next_ != shown_) {
            renderer_.draw(next_);
            present(*output_);
            // The list on screen becomes shown_, which keeps its pictures in use, and the older
            // one is cleared below.
            std::swap(shown_, next_);
            isSpoilt_ = false;
        }
        // A list holds on to its pictures.
        next_.clear();
    }

    // Members are built in this order and destroyed in reverse: the renderer needs the window, the
    // window needs video, and the later members use the renderer.
    WindowConfig config_;
    Subsystem video_;
    WindowPtr window_;
    RendererPtr output_;
    PictureFiles files_;
    Fonts fonts_;
    ListRenderer renderer_;
    std::optional<WindowInput> input_;
    std::optional<FramePacer> pacer_;
    DrawList shown_;
    DrawList next_;
    // The window has lost what was shown in it.
    bool isSpoilt_ = true;
};

Window::Window(WindowConfig config, Console& console)
    : impl_(std::make_unique<Impl>(std::move(config), console)) {}

// Defined here, where Impl is complete, because unique_ptr needs the whole type to delete it.
Window::~Window() = default;

Graphics& Window::graphics() {
    return *impl_;
}

void Window::run(Runtime& runtime) {
    impl_->run(runtime);
}

bool Window::canSkipFrame(Runtime& runtime) {
    return impl_->canSkipFrame(runtime);
}

bool Window::runFrame(Runtime& runtime, Input input) {
    return impl_->runFrame(runtime, input);
}

} // namespace platform
