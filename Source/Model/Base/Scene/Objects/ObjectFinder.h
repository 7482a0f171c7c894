#pragma once

#include "Model/Base/Scene/Objects/Object.h"

#include <unordered_map>

namespace Model::Base {

/// The objects of a project by identifier, gathered in one walk. It lasts no longer than the caller's document lock.
class Object::Finder {
public:
    explicit Finder(const Project& project);

    /// Of several objects with the identifier, the last in walk order. Null when there is none.
    Object* Find(const Uuid& identifier) const;

private:
    std::unordered_map<Uuid, Object*> m_objects;
};

} // namespace Model::Base
