#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>

namespace platform {

// Marks how long something lives. Timers and listeners are tied to a lifetime and end with it.
class Lifetime {
public:
    using Watch = std::weak_ptr<const void>;

    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // Ends everything tied to this lifetime so far; the owner lives on.
    void renew() { token_ = std::make_shared<char>(); }
    Watch watch() const { return token_; }

private:
    std::shared_ptr<const void> token_ = std::make_shared<char>();
};

// A reference that knows when its object is gone. T offers `const Lifetime& lifetime() const`.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T& object) : object_(&object), watch_(object.lifetime().watch()) {}

    T* get() const { return watch_.expired() ? nullptr : object_; }
    explicit operator bool() const { return !watch_.expired(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (watch_.expired()) {
            throw std::logic_error("use of a handle whose object is gone");
        }
        return *object_;
    }

    // Removes a display object unless it is gone already.
    void remove() const {
        if (T* object = get()) {
            object->removeSelf();
        }
    }

private:
    T* object_ = nullptr;
    Lifetime::Watch watch_;
};

} // namespace platform
