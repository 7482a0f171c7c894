#pragma once

#include "Core/ReferenceCounted.h"

#include <cassert>
#include <compare>
#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>

namespace Core::Types {

/// A shared owner of a `ReferenceCounted` object, or null. The count lives in the object, so a plain pointer can
/// always become a `Ref` again. `T` may be const, and has to be complete only where a pointer first becomes a `Ref`.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* object) noexcept : Ref(object, object) {}
    Ref(const Ref& other) noexcept : Ref(other.m_object, other.m_counted) {}
    Ref(Ref&& other) noexcept { Swap(other); }

    template <typename Derived>
        requires std::convertible_to<Derived*, T*>
    Ref(const Ref<Derived>& other) noexcept : Ref(other.m_object, other.m_counted) {}

    ~Ref() {
        if (m_counted)
            m_counted->ReleaseReference();
    }

    /// Takes the new object before it lets go of the old, which may be the same one, or its only owner.
    Ref& operator=(Ref other) noexcept {
        Swap(other);
        return *this;
    }

    /// Lets go of the object and becomes null.
    void Release() { *this = nullptr; }

    T* Get() const { return m_object; }
    bool IsSet() const { return m_object != nullptr; }
    explicit operator bool() const { return IsSet(); }

    T* operator->() const {
        assert(m_object);
        return m_object;
    }
    T& operator*() const { return *operator->(); }

    bool operator==(const T* object) const { return m_object == object; }

    template <typename Other>
    bool operator==(const Ref<Other>& other) const {
        return m_object == other.m_object;
    }

    std::strong_ordering operator<=>(const Ref& other) const {
        return std::compare_three_way()(m_object, other.m_object);
    }

private:
    template <typename Other>
    friend class Ref;

    Ref(T* object, const ReferenceCounted* counted) noexcept : m_object(object), m_counted(counted) {
        if (m_counted)
            m_counted->AddReference();
    }

    void Swap(Ref& other) noexcept {
        std::swap(m_object, other.m_object);
        std::swap(m_counted, other.m_counted);
    }

    T* m_object = nullptr;
    const ReferenceCounted* m_counted = nullptr; ///< The same object, so that a header may only declare `T`.
};

/// Makes a shared object. Its constructor must not make and drop a `Ref` to itself, which would delete it.
template <typename T, typename... Arguments>
Ref<T> MakeRef(Arguments&&... arguments) {
    return Ref<T>(new T(std::forward<Arguments>(arguments)...));
}

} // namespace Core::Types

template <typename T>
struct std::hash<Core::Types::Ref<T>> {
    std::size_t operator()(const Core::Types::Ref<T>& ref) const noexcept { return std::hash<T*>()(ref.Get()); }
};
