#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

// A text, and how many changes by each installation have gone into it.
struct Revision {
    std::string value;
    std::map<std::string, std::uint64_t> changes;
};

// One installation's view of a text that several may change. A revision replaces those whose changes it
// includes; two of which neither includes the other are in conflict. No clock takes part.
class ReplicatedValue {
public:
    const Revision& local() const { return local_; }
    // The next revision in conflict with the local one, or null.
    const Revision* rival() const { return rivals_.empty() ? nullptr : &rivals_.front(); }

    void set(const std::string& installation, std::string value);
    // Takes in a revision from elsewhere, and answers whether it was news.
    bool receive(Revision revision);
    // Lets the local value stand for the next rival too.
    void resolve(const std::string& installation);

private:
    Revision local_;
    std::vector<Revision> rivals_;
};

} // namespace platform
