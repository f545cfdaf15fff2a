#pragma once
// Checked narrowing, arithmetic and indexing.
#include <cstddef>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "common/errors.h"

namespace qel {

// Converts v to To; throws RangeError when the value does not fit.
template <typename To, typename From>
constexpr To checked_cast(From v) {
  static_assert(std::is_integral_v<To> && std::is_integral_v<From>);
  if (!std::in_range<To>(v)) throw RangeError("value " + std::to_string(v) + " does not fit");
  return static_cast<To>(v);
}

template <typename T>
constexpr T checked_add(T a, T b) {
  T r{};
  if (__builtin_add_overflow(a, b, &r)) throw RangeError("integer overflow in addition");
  return r;
}

template <typename T>
constexpr T checked_sub(T a, T b) {
  T r{};
  if (__builtin_sub_overflow(a, b, &r)) throw RangeError("integer overflow in subtraction");
  return r;
}

template <typename T>
constexpr T checked_mul(T a, T b) {
  T r{};
  if (__builtin_mul_overflow(a, b, &r)) throw RangeError("integer overflow in multiplication");
  return r;
}

// Throws RangeError unless 0 <= index < size.
template <typename I>
constexpr std::size_t checked_index(I index, std::size_t size) {
  if constexpr (std::is_signed_v<I>) {
    if (index < 0) throw RangeError("index " + std::to_string(index) + " below 0");
  }
  if (static_cast<std::make_unsigned_t<I>>(index) >= size)
    throw RangeError("index " + std::to_string(index) + " outside 0.." + std::to_string(size));
  return static_cast<std::size_t>(index);
}

// Element of an array-like container with a checked index.
template <typename C, typename I>
constexpr auto& checked_at(C& container, I index) {
  return container[checked_index(index, std::size(container))];
}

}  // namespace qel
