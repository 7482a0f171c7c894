#pragma once

#include <memory>

namespace Core::Types::Collections {

/// One place in a container of objects. It owns its item, or only refers to it.
template <typename T>
struct Entry {
    Entry(T* item) : Item(item) {}
    Entry(std::unique_ptr<T> item) : Item(item.get()), Owner(std::move(item)) {}

    T* Item;
    std::unique_ptr<T> Owner; ///< The item again, or null when it belongs to someone else.
};

} // namespace Core::Types::Collections
