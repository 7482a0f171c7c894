#pragma once

#include "Core/IO/BlockTree.h"
#include "Core/ReferenceCounted.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <span>
#include <vector>

namespace Core::Types::Collections {

/// An array of values that can be shared through a `Ref` and stored as a node of a block tree. Its owner locks it.
template <typename T>
class ValBuffer : public ReferenceCounted, public IO::BlockTree::Streamable {
    static_assert(!std::is_same_v<T, bool>, "A vector of bool is no array: use bytes.");

public:
    ValBuffer() = default;
    ValBuffer(std::initializer_list<T> values) : m_values(values) {}
    explicit ValBuffer(std::vector<T> values) : m_values(std::move(values)) {}

    std::size_t GetCount() const { return m_values.size(); }
    std::size_t GetCapacity() const { return m_values.capacity(); }
    bool IsEmpty() const { return m_values.empty(); }

    const T& At(std::size_t index) const {
        assert(index < size());
        return m_values[index];
    }
    T& At(std::size_t index) {
        assert(index < size());
        return m_values[index];
    }
    const T& operator[](std::size_t index) const { return At(index); }
    T& operator[](std::size_t index) { return At(index); }

    /// The index of the first equal element, or -1.
    int IndexOf(const T& value) const {
        const auto found = std::find(begin(), end(), value);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }

    T& Add(T value) { return m_values.emplace_back(std::move(value)); }

    /// `values` must lie outside this buffer.
    void Append(std::span<const T> values) {
        if (!values.empty())
            Reserve(std::bit_ceil(size() + values.size()));
        m_values.insert(m_values.end(), values.begin(), values.end());
    }

    void Reserve(std::size_t capacity) { m_values.reserve(capacity); }
    void Resize(std::size_t count) { m_values.resize(count); }
    void CopyFrom(const ValBuffer& other) { m_values = other.m_values; }

    /// Keeps the memory, which `FreeStorage` gives back.
    void Clear() { m_values.clear(); }
    void FreeStorage() { m_values = std::vector<T>(); }

    bool operator==(const ValBuffer& other) const { return m_values == other.m_values; }

    /// The node's data is the elements as they lie in memory. Both fail for elements that are more than their bytes.
    bool Save(IO::StreamingContext&, IO::BlockTree& node) const override {
        if constexpr (IsStorable)
            node.SetData(IO::BytesOf(m_values));
        return IsStorable;
    }
    bool Load(IO::StreamingContext&, const IO::BlockTree& node) override {
        if constexpr (IsStorable)
            m_values = node.DataAs<T>();
        return IsStorable;
    }

    std::size_t size() const { return m_values.size(); }
    const T* data() const { return m_values.data(); }
    T* data() { return m_values.data(); }
    const T* begin() const { return data(); }
    T* begin() { return data(); }
    const T* end() const { return data() + size(); }
    T* end() { return data() + size(); }

private:
    static constexpr bool IsStorable = std::is_trivially_copyable_v<T>;

    std::vector<T> m_values;
};

} // namespace Core::Types::Collections
