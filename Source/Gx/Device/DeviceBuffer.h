#pragma once

#include "Gx/Device/DeviceResource.h"

#include <ranges>
#include <span>
#include <type_traits>

namespace UI::Gx {

/// The bytes of a plain record, or of a contiguous range of them, on their way to the device.
class Bytes : public std::span<const std::byte> {
public:
    Bytes() = default;

    template <std::ranges::contiguous_range Range>
    Bytes(const Range& range) : span(std::as_bytes(std::span(std::ranges::data(range), std::ranges::size(range)))) {}

    template <typename Record>
        requires(std::is_trivially_copyable_v<Record> && !std::ranges::range<Record> && !std::is_pointer_v<Record>)
    Bytes(const Record& record) : span(std::as_bytes(std::span(&record, 1))) {}
};

enum class BufferUsages { Static = 0, Dynamic = 1 };

/// Memory on the device. As it is, it holds a shader's constants or storage block.
class DeviceBuffer : public DeviceResource {
public:
    DeviceBuffer(Ownership ownership, std::size_t size) : DeviceResource(std::move(ownership)), m_size(size) {}

    std::size_t Size() const { return m_size; } ///< In bytes.

private:
    std::size_t m_size;
};

class VertexBuffer final : public DeviceBuffer {
public:
    VertexBuffer(Ownership ownership, std::size_t size, DeviceHandle layout, std::uint32_t stride)
        : DeviceBuffer(std::move(ownership), size), m_layout(layout), m_stride(stride) {}

    DeviceHandle Layout() const { return m_layout; }
    std::uint32_t Stride() const { return m_stride; }
    std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(Size() / m_stride); }

private:
    DeviceHandle m_layout;
    std::uint32_t m_stride;
};

/// Indices of 32 bits.
class IndexBuffer final : public DeviceBuffer {
public:
    using DeviceBuffer::DeviceBuffer;

    std::uint32_t IndexCount() const { return static_cast<std::uint32_t>(Size() / sizeof(std::uint32_t)); }
};

} // namespace UI::Gx
