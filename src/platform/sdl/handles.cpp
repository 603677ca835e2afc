/*
 * Constructors here change a setting of the process or thread and the matching destructors undo
 * it, so guards over the same setting must end in the reverse order of their start.
 */
#include "platform/sdl/handles.h"

#include <fcntl.h>
#include <unistd.h>

// These are null in a program without a leak checker.
extern "C" [[gnu::weak]] void __lsan_disable();
extern "C" [[gnu::weak]] void __lsan_enable();

namespace platform {

namespace {

bool startQuietly(Uint32 subsystem) {
    const MutedStandardError muted;
    const OverlookedLeaks overlooked;
    return SDL_InitSubSystem(subsystem) == 0;
}

} // namespace

Subsystem::Subsystem(Uint32 flag) : flag_(flag), isReady_(startQuietly(flag)) {}

Subsystem::~Subsystem() {
    if (isReady_) {
        SDL_QuitSubSystem(flag_);
    }
}

ScopedHint::ScopedHint(const char* name, const char* value) : name_(name) {
    if (const char* earlier = SDL_GetHint(name)) {
        // SDL frees a hint's old string when a new one is set, so the earlier value is copied
        // first.
        earlier_ = earlier;
    }
    SDL_SetHint(name, value);
}

ScopedHint::~ScopedHint() {
    SDL_SetHint(name_, earlier_ ? earlier_->c_str() : nullptr);
}

MutedStandardError::MutedStandardError() : original_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
    const int sink = original_ >= 0 ? open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
    if (sink >= 0) {
        dup2(sink, STDERR_FILENO);
        // Standard error is open here, so the sink has another number and closing it leaves the
        // redirection in place.
        close(sink);
    }
}

MutedStandardError::~MutedStandardError() {
    if (original_ >= 0) {
        dup2(original_, STDERR_FILENO);
        close(original_);
    }
}

OverlookedLeaks::OverlookedLeaks() {
    if (__lsan_disable) {
        __lsan_disable();
    }
}

OverlookedLeaks::~OverlookedLeaks() {
    if (__lsan_enable) {
        __lsan_enable();
    }
}

} // namespace platform
