/*
 * Merges edits made in several places by counting them per installation instead of by time.
 * `receive` drops what is already known and sorts the rest into successors and rivals; `resolve`
 * folds the first rival's counts into the local ones.
 */
#include "platform/services/replicated-value.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// {a: 2, b: 1} includes {a: 1}, while {a: 2} and {b: 1} are in conflict. Equal counts include each
// other.
bool includes(const Revision& later, const Revision& earlier) {
    return std::ranges::all_of(earlier.changes, [&](const auto& change) {
        const auto found = later.changes.find(change.first);
        return found != later.changes.end() && found->second >= change.second;
    });
}

void addChanges(Revision& revision, const Revision& other) {
    for (const auto& [installation, count] : other.changes) {
        revision.changes[installation] = std::max(revision.changes[installation], count);
    }
}

} // namespace

void ReplicatedValue::set(const std::string& installation, std::string value) {
    local_.value = std::move(value);
    ++local_.changes[installation];
}

bool ReplicatedValue::receive(Revision revision) {
    const auto includesIt = [&](const Revision& known) { return includes(known, revision); };
    if (includesIt(local_) || std::ranges::any_of(rivals_, includesIt)) {
        return false;
    }
    std::erase_if(rivals_, [&](const Revision& rival) { return includes(revision, rival); });
    if (includes(revision, local_)) {
        local_ = std::move(revision);
    } else {
        rivals_.push_back(std::move(revision));
    }
    return true;
}

void ReplicatedValue::resolve(const std::string& installation) {
    if (rivals_.empty()) {
        return;
    }
    addChanges(local_, rivals_.front());
    rivals_.erase(rivals_.begin());
    // The counts now cover both sides, and one change more makes the result newer than either, so
    // that it includes them both.
    ++local_.changes[installation];
}

} // namespace platform
