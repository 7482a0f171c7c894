#pragma once

#include "Core/Vocabulary.h"

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <span>
#include <type_traits>

namespace Core::IO {

static_assert(std::endian::native == std::endian::little, "Stored numbers are copied as they lie in memory.");

/// A run of bytes that someone else owns.
using ByteSpan = std::span<const std::uint8_t>;

/// A number, an enumeration or a record of them (a vector, a matrix), stored as it lies in memory.
template <typename T>
concept PlainValue = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !std::ranges::view<T> &&
                     !std::is_array_v<T> && !std::same_as<T, bool> && !std::same_as<T, Uuid> && !std::same_as<T, Color>;

/// A plain value or a truth value of exactly `Size` bytes.
template <typename T, std::size_t Size>
concept SizedValue = (PlainValue<T> || std::same_as<T, bool>)&&sizeof(T) == Size;

/// Plain values side by side in memory: a vector, an array or a span.
template <typename T>
concept PlainArray = std::ranges::contiguous_range<T> && std::is_trivially_copyable_v<std::ranges::range_value_t<T>>;

/// The memory of an array's elements.
template <PlainArray Array>
ByteSpan BytesOf(const Array& values) {
    return {reinterpret_cast<const std::uint8_t*>(std::ranges::data(values)),
            std::ranges::size(values) * sizeof(std::ranges::range_value_t<Array>)};
}

} // namespace Core::IO
