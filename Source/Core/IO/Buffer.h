#pragma once

#include "Core/IO/BlockTree.h"

#include <vector>

namespace Core::IO {

/// A growable queue of bytes: they are appended at the back and consumed from the front, both in amortised constant
/// time. Its owner guards it when threads share it.
class Buffer final : public BlockTree::Streamable {
public:
    /// The most that a buffer holds, as its length must fit the u32 of the stored forms.
    static constexpr std::size_t MaximumLength = 0xFFFFFFFF;

    /// The held bytes. They stay where they are until the next `Append`.
    ByteSpan Bytes() const { return ByteSpan(m_storage).subspan(m_consumed); }
    std::uint8_t* Data() { return m_storage.data() + m_consumed; }
    const std::uint8_t* Data() const { return m_storage.data() + m_consumed; }

    std::size_t Length() const { return m_storage.size() - m_consumed; }
    std::size_t Capacity() const { return m_storage.capacity(); }
    bool IsEmpty() const { return Length() == 0; }

    /// Adds bytes from outside the buffer; a null source only reserves the room. False when they would not fit.
    bool Append(const void* source, std::size_t size);
    bool Append(ByteSpan bytes) { return Append(bytes.data(), bytes.size()); }

    /// Copies the first `size` bytes and, unless `peek` is set, consumes them. False when `size` is 0 or more than is
    /// held, or when there is no destination.
    bool Read(void* destination, std::size_t size, bool peek = false);

    /// Drops the first `size` bytes. False when `size` is 0 or more than is held.
    bool Consume(std::size_t size);

    /// Drops all bytes and keeps the room.
    void Clear();

    /// The held bytes are the node's data.
    bool Save(StreamingContext& context, BlockTree& node) const override;
    bool Load(StreamingContext& context, const BlockTree& node) override;

private:
    void MakeRoom(std::size_t size);

    std::vector<std::uint8_t> m_storage;
    std::size_t m_consumed = 0;
};

} // namespace Core::IO
