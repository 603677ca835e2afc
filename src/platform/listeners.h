#pragma once

#include "platform/lifetime.h"

#include <functional>
#include <utility>
#include <vector>

namespace platform {

// The listeners of one kind of event, each tied to its owner.
template <class Signature>
class Listeners {
public:
    void add(const Lifetime& owner, std::function<Signature> listener) {
        std::erase_if(entries_, [](const Entry& entry) { return entry.owner.expired(); });
        entries_.push_back({owner.watch(), std::move(listener)});
    }

    // In order of adding. It goes over a copy, so a listener may add others or end any owner.
    template <class Visitor>
    void forEach(Visitor visit) const {
        for (const Entry& entry : std::vector(entries_)) {
            if (!entry.owner.expired()) {
                visit(entry.listener);
            }
        }
    }

private:
    struct Entry {
        Lifetime::Watch owner;
        std::function<Signature> listener;
    };

    std::vector<Entry> entries_;
};

} // namespace platform
