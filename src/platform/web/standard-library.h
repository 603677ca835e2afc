/*
 * Adds its definitions only under a libc++ older than 15. The includes stand before that test
 * because _LIBCPP_VERSION is defined only once a library header has been read. The range functions
 * keep no state: they run over std::begin to std::end, mostly through the classic algorithm, and a
 * projection is applied to an element before the predicate or comparison sees it. Several return
 * nothing where the standard ones return iterators.
 */
#pragma once

// The browser's compiler comes with an older standard library, which lacks some of C++20: the algorithms of
// std::ranges, std::bit_cast, std::from_chars for floating point numbers, and std::jthread. The build gives
// every file this header first, and it fills the gaps with plain versions of them. There are no threads in
// a page, so the thread here never starts; whoever would start one writes at once instead.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std {

// Copies the bytes, since reading an object through a pointer to an unrelated type is undefined.
// To also needs a default constructor, and the function cannot run at compile time.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) To
    bit_cast(const From& from)
noexcept {
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

// Like the standard one: no blanks, no plus sign, and the "C" locale's point.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    // The empty range is tested first, as *first may not be read then. strtod itself would skip
    // blanks and accept a plus sign.
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)) != 0) {
        return {first, errc::invalid_argument};
    }
    // strtod needs a terminating zero, which the range may lack, so it reads a copy, and the end
    // it finds is carried back by offset: for "1.5px" it lies 3 characters in, so the result
    // points at the p.
    const std::string text(first, last);
    char* end = nullptr;
    // strtod does not clear errno, so an older ERANGE would be taken for this number's.
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    // The number was read but does not fit: the result points past it, and value stays as it was.
    if (errno == ERANGE) {
        return {stop, errc::result_out_of_range};
    }
    value = parsed;
    return {stop, errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    double wide = 0;
    const from_chars_result result = from_chars(first, last, wide);
    if (result.ec == errc{}) {
        value = static_cast<float>(wide);
    }
    return result;
}

class stop_token {
public:
    bool stop_requested() const noexcept { return false; }
};

// Never starts: there is only the page's thread.
class jthread {
public:
    jthread() noexcept = default;
    template <class F>
    explicit jthread(F&&) {
        // std::thread reports a thread that cannot be started with this same error, so one handler
        // serves both.
        throw system_error(make_error_code(errc::resource_unavailable_try_again), "no threads in a page");
    }
    bool joinable() const noexcept { return false; }
    void join() {}
};

namespace ranges {

namespace web_detail {

// Chains p and f into one callable. std::invoke lets either be a member pointer: with
// &pair::second as p, f sees only the second half. Both are held by reference, so the result must
// not outlive them.
template <class F, class P>
auto projected(F& f, P& p) {
    return [&f, &p](auto&& item) -> decltype(auto) { return std::invoke(f, std::invoke(p, item)); };
}

} // namespace web_detail

// The constraint keeps find(array, value, projection) away from this overload: the array would
// pass for an iterator, but its third argument can be called with an element.
template <class I, class S, class T, class P = identity>
requires(!is_invocable_v<T, decltype(*declval<I>())>) I find(I first, S last, const T& value, P proj = {}) {
    for (; first != last; ++first) {
        if (std::invoke(proj, *first) == value) {
            return first;
        }
    }
    return first;
}

template <class R, class T, class P = identity>
auto find(R&& range, const T& value, P proj = {}) {
    return ranges::find(std::begin(range), std::end(range), value, proj);
}

template <class R, class F, class P = identity>
auto find_if(R&& range, F pred, P proj = {}) {
    return std::find_if(std::begin(range), std::end(range), web_detail::projected(pred, proj));
}

template <class R, class F, class P = identity>
bool any_of(R&& range, F pred, P proj = {}) {
    return std::any_of(std::begin(range), std::end(range), web_detail::projected(pred, proj));
}

template <class R, class F, class P = identity>
bool all_of(R&& range, F pred, P proj = {}) {
    return std::all_of(std::begin(range), std::end(range), web_detail::projected(pred, proj));
}

template <class R, class F, class P = identity>
bool none_of(R&& range, F pred, P proj = {}) {
    return std::none_of(std::begin(range), std::end(range), web_detail::projected(pred, proj));
}

template <class R, class F, class P = identity>
void for_each(R&& range, F f, P proj = {}) {
    std::for_each(std::begin(range), std::end(range), web_detail::projected(f, proj));
}

template <class R, class O, class F, class P = identity>
void copy_if(R&& range, O out, F pred, P proj = {}) {
    std::copy_if(std::begin(range), std::end(range), out, web_detail::projected(pred, proj));
}

template <class R, class O, class F>
void transform(R&& range, O out, F f) {
    std::transform(std::begin(range), std::end(range), out, f);
}

template <class R>
void reverse(R&& range) {
    std::reverse(std::begin(range), std::end(range));
}

template <class R, class F>
void generate(R&& range, F f) {
    std::generate(std::begin(range), std::end(range), f);
}

template <class R, class T, class P = identity>
auto count(R&& range, const T& value, P proj = {}) {
    return std::count_if(std::begin(range), std::end(range),
                         [&](auto&& item) { return std::invoke(proj, item) == value; });
}

template <class R, class F, class P = identity>
auto count_if(R&& range, F pred, P proj = {}) {
    return std::count_if(std::begin(range), std::end(range), web_detail::projected(pred, proj));
}

// True only if both ranges end together: {1, 2} and {1, 2, 3} differ after two equal pairs.
template <class R1, class R2, class F = equal_to, class P1 = identity, class P2 = identity>
bool equal(R1&& first, R2&& second, F pred = {}, P1 proj1 = {}, P2 proj2 = {}) {
    auto a = std::begin(first);
    auto b = std::begin(second);
    for (; a != std::end(first) && b != std::end(second); ++a, ++b) {
        if (!std::invoke(pred, std::invoke(proj1, *a), std::invoke(proj2, *b))) {
            return false;
        }
    }
    return a == std::end(first) && b == std::end(second);
}

// The range must already be ordered by comp on the projected values; value itself is not
// projected. In {2, 4, 4, 7} a 4 finds the second element, an 8 the end.
template <class R, class T, class C = less, class P = identity>
auto lower_bound(R&& range, const T& value, C comp = {}, P proj = {}) {
    return std::lower_bound(std::begin(range), std::end(range), value, [&](auto&& item, const T& wanted) {
        return std::invoke(comp, std::invoke(proj, item), wanted);
    });
}

// The new element must already stand at the back, behind a valid heap.
template <class R, class C = less, class P = identity>
void push_heap(R&& range, C comp = {}, P proj = {}) {
    std::push_heap(std::begin(range), std::end(range), [&](auto&& a, auto&& b) {
        return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
    });
}

// Moves the top to the back and repairs the heap before it; the caller still has to remove the
// back element.
template <class R, class C = less, class P = identity>
void pop_heap(R&& range, C comp = {}, P proj = {}) {
    std::pop_heap(std::begin(range), std::end(range), [&](auto&& a, auto&& b) {
        return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
    });
}

template <class T>
struct min_max_result {
    T min;
    T max;
};

// Gives copies of the elements. The range must not be empty, as both iterators are dereferenced.
template <class R, class C = less, class P = identity>
auto minmax(R&& range, C comp = {}, P proj = {}) {
    using T = std::remove_cvref_t<decltype(*std::begin(range))>;
    const auto [low, high] = std::minmax_element(std::begin(range), std::end(range), [&](auto&& a, auto&& b) {
        return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
    });
    return min_max_result<T>{*low, *high};
}

// The constraint keeps two plain values from being taken for a range and a comparison. An empty
// range is not allowed.
template <class R, class C = less, class P = identity>
requires requires(R&& range) {
    std::begin(range);
}
auto max(R&& range, C comp = {}, P proj = {}) {
    return *std::max_element(std::begin(range), std::end(range), [&](auto&& a, auto&& b) {
        return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
    });
}

} // namespace ranges

} // namespace std

#endif
