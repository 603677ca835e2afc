#pragma once

// Owners for SDL's objects and global settings. Only the back end's own files include this.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

namespace platform {

template <auto RELEASE>
struct Releaser {
    void operator()(auto* object) const { RELEASE(object); }
};

template <class T, auto RELEASE>
using Owned = std::unique_ptr<T, Releaser<RELEASE>>;

using WindowPtr = Owned<SDL_Window, SDL_DestroyWindow>;
using RendererPtr = Owned<SDL_Renderer, SDL_DestroyRenderer>;
using SurfacePtr = Owned<SDL_Surface, SDL_FreeSurface>;
// A texture must go before its renderer.
using TexturePtr = Owned<SDL_Texture, SDL_DestroyTexture>;

// One use of an SDL subsystem. SDL counts the uses, so there may be several at once.
class Subsystem {
public:
    explicit Subsystem(Uint32 flag);
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    ~Subsystem();

    bool isReady() const { return isReady_; }

private:
    Uint32 flag_;
    bool isReady_;
};

// Sets a hint while it lives. The user's environment still has the last word.
class ScopedHint {
public:
    ScopedHint(const char* name, const char* value);
    ScopedHint(const ScopedHint&) = delete;
    ScopedHint& operator=(const ScopedHint&) = delete;
    ~ScopedHint();

private:
    const char* name_;
    std::optional<std::string> earlier_;
};

// Discards standard error while it lives. The system libraries that SDL tries in its search for a display
// or a sound card complain there at length about each one that is absent.
class MutedStandardError {
public:
    MutedStandardError();
    MutedStandardError(const MutedStandardError&) = delete;
    MutedStandardError& operator=(const MutedStandardError&) = delete;
    ~MutedStandardError();

private:
    int original_;
};

// While it lives, a leak checker overlooks what this thread allocates. The OpenGL drivers and fontconfig
// never free some of what they set up, and an unloaded driver cannot be suppressed by name.
class OverlookedLeaks {
public:
    OverlookedLeaks();
    OverlookedLeaks(const OverlookedLeaks&) = delete;
    OverlookedLeaks& operator=(const OverlookedLeaks&) = delete;
    ~OverlookedLeaks();
};

} // namespace platform
