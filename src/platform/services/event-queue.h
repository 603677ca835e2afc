#pragma once

#include "platform/lifetime.h"
#include "platform/scheduler.h"

#include <functional>
#include <utility>

namespace platform {

// Hands a client's events to its one listener, in order and from the clock, as answers from a network
// would come.
template <class Event>
class EventQueue {
public:
    using Listener = std::function<void(Event)>;

    explicit EventQueue(Scheduler& scheduler) : scheduler_(scheduler) {}

    void setListener(const Lifetime& owner, Listener listener) {
        owner_ = owner.watch();
        listener_ = std::move(listener);
    }

    void post(Event event) {
        scheduler_.startTimer(lifetime_, 0, [this, event] { deliver(event); });
    }

private:
    void deliver(Event event) const {
        // A copy, since the listener may replace itself.
        if (const Listener listener = listener_; listener && !owner_.expired()) {
            listener(event);
        }
    }

    Scheduler& scheduler_;
    Lifetime::Watch owner_;
    Listener listener_;
    Lifetime lifetime_;
};

} // namespace platform
