#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace UI::Gx {

/// Hands out one `T` for each key, which lives as long as anyone uses it. It must outlive all that it has handed out.
template <typename T>
class SharedByKey {
public:
    /// `make` gives a `T`, and runs only when there is none for the key.
    template <typename Make>
    std::shared_ptr<T> Get(std::uint32_t key, Make make) {
        if (const auto found = m_items.find(key); found != m_items.end())
            return found->second.lock();

        std::shared_ptr<T> item(new T(make()), [this, key](T* unused) {
            m_items.erase(key);
            delete unused;
        });
        m_items.emplace(key, item);
        return item;
    }

    std::size_t GetCount() const { return m_items.size(); }

private:
    std::unordered_map<std::uint32_t, std::weak_ptr<T>> m_items;
};

} // namespace UI::Gx
