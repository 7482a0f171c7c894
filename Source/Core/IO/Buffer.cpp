/*
 * Keeps a byte queue in one vector, with `m_consumed` marking how much of its front is used up.
 * `Consume` only moves that mark, which never passes the vector's end; `MakeRoom` reclaims the
 * space later, when `Append` finds too little room at the back.
 */
#include "Core/IO/Buffer.h"

#include <algorithm>
#include <cstring>

namespace Core::IO {

bool Buffer::Append(const void* source, std::size_t size) {
    // The subtraction cannot wrap, as the length never exceeds the maximum, whereas a sum of both
    // sizes could.
    if (size > MaximumLength - Length())
        return false;
    if (size > m_storage.capacity() - m_storage.size())
        MakeRoom(size);
    if (const auto* bytes = static_cast<const std::uint8_t*>(source))
        m_storage.insert(m_storage.end(), bytes, bytes + size);
    return true;
}

void Buffer::MakeRoom(std::size_t size) {
    constexpr std::size_t GrowthFactor = 2;

    // Closing up is worth its cost only when it frees as many bytes as it moves.
    const std::size_t length = Length();
    // With 100 bytes stored at a capacity of 100, 60 consumed and 30 to add, 40 bytes move and 70
    // fit. With only 20 consumed, the room grows to at least 80 + max(30, 160) = 240.
    const bool closingUpSuffices = m_consumed >= length && length + size <= m_storage.capacity();
    m_storage.erase(m_storage.begin(), m_storage.begin() + static_cast<std::ptrdiff_t>(m_consumed));
    m_consumed = 0;
    if (!closingUpSuffices)
        m_storage.reserve(length + std::max(size, GrowthFactor * length));
}

bool Buffer::Read(void* destination, std::size_t size, bool peek) {
    if (!destination || size == 0 || size > Length())
        return false;
    std::memcpy(destination, Data(), size);
    return peek || Consume(size);
}

bool Buffer::Consume(std::size_t size) {
    if (size == 0 || size > Length())
        return false;
    m_consumed += size;
    return true;
}

void Buffer::Clear() {
    m_storage.clear();
    m_consumed = 0;
}

bool Buffer::Save(StreamingContext&, BlockTree& node) const {
    node.SetData(Bytes());
    return true;
}

bool Buffer::Load(StreamingContext&, const BlockTree& node) {
    // Loading replaces the held bytes, so data that is too long leaves the buffer empty.
    Clear();
    return Append(node.Data());
}

} // namespace Core::IO
