#pragma once

#include "common/utils.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace quorble {

// A small ordered list. Positions count from 1. A null pointer stands for no value and is never held.
template <class T>
class VEKList {
    // Reads the live list by position: it reaches elements appended on the way, and skips the one that moves
    // into the place of a removed one.
    template <class List>
    class Cursor {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Cursor() = default;
        explicit Cursor(List& list) : list_(&list) {}

        decltype(auto) operator*() const { return list_->elements_[passed_]; }
        Cursor& operator++() {
            ++passed_;
            return *this;
        }
        Cursor operator++(int) {
            const Cursor before = *this;
            ++passed_;
            return before;
        }
        bool operator==(const Cursor&) const = default;
        bool operator==(std::default_sentinel_t) const { return passed_ >= list_->length(); }

    protected:
        int position() const { return passed_ + 1; }

    private:
        List* list_ = nullptr;
        int passed_ = 0;
    };

    class Entries : public Cursor<const VEKList> {
    public:
        using Base = Cursor<const VEKList>;
        using Base::Base;

        std::pair<int, T> operator*() const { return {this->position(), Base::operator*()}; }
        Entries begin() const { return *this; }
        std::default_sentinel_t end() const { return {}; }
    };

public:
    VEKList() = default;
    VEKList(std::initializer_list<T> values) { loadFromTable(values); }

    // Appends the values up to the first absent one.
    template <class Range>
    void loadFromTable(const Range& values) {
        for (const T& value : values) {
            if (isAbsent(value)) {
                return;
            }
            elements_.push_back(value);
        }
    }

    int length() const { return static_cast<int>(elements_.size()); }
    bool isEmpty() const { return elements_.empty(); }

    void add(T value) {
        if (!isAbsent(value)) {
            elements_.push_back(std::move(value));
        }
    }
    void push(T value) { add(std::move(value)); }
    std::optional<T> pop() { return take(length()); }
    std::optional<T> popFirst() { return take(1); }

    std::optional<T> getLast() const { return objectAtIndex(length()); }
    std::optional<T> objectAtIndex(int position) const {
        if (!holdsPosition(position)) {
            return std::nullopt;
        }
        return elements_[position - 1];
    }
    // The position of the first equal element, or 0.
    int indexOf(const T& value) const {
        const auto found = std::find(elements_.begin(), elements_.end(), value);
        return found == elements_.end() ? 0 : static_cast<int>(found - elements_.begin()) + 1;
    }

    // Removes the first equal element only.
    void remove(const T& value) { take(indexOf(value)); }
    void removeObjectAtIndex(int position) { take(position); }
    template <class Predicate>
    void removeIf(Predicate predicate) {
        std::erase_if(elements_, predicate);
    }
    // Last first.
    void clear() {
        while (!isEmpty()) {
            pop();
        }
    }

    void shuffle(Random& random) { utils::shuffleArray(elements_, random); }

    // A loop may change the list, as long as it takes its elements by value.
    Cursor<VEKList> begin() { return Cursor<VEKList>(*this); }
    Cursor<const VEKList> begin() const { return Cursor<const VEKList>(*this); }
    std::default_sentinel_t end() const { return {}; }
    // The pairs of position and element, for a range-for.
    Entries iterate() const { return Entries(*this); }

private:
    static bool isAbsent(const T& value) {
        if constexpr (std::is_pointer_v<T> || requires { typename T::element_type; }) {
            return value == nullptr;
        } else {
            return false;
        }
    }

    bool holdsPosition(int position) const { return position >= 1 && position <= length(); }

    std::optional<T> take(int position) {
        if (!holdsPosition(position)) {
            return std::nullopt;
        }
        const auto place = elements_.begin() + (position - 1);
        std::optional<T> element = std::move(*place);
        elements_.erase(place);
        return element;
    }

    std::vector<T> elements_;
};

} // namespace quorble
