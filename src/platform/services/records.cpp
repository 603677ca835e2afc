/*
 * Reads single members of JSON records and keeps their arrays short.
 */
#include "platform/services/records.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace platform {

Json memberOr(const Json& record, const std::string& name, Json fallback) {
    const auto member = record.find(name);
    // The match is exact: the library keeps signed, unsigned and floating numbers apart as types.
    if (member == record.end() || member->type() != fallback.type()) {
        return fallback;
    }
    return *member;
}

void appendBounded(Json& array, Json element, std::size_t limit) {
    array.push_back(std::move(element));
    if (array.size() > limit) {
        array.erase(array.begin(), array.end() - static_cast<std::ptrdiff_t>(limit));
    }
}

} // namespace platform
