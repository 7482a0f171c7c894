/*
 * Fills a map by sending one visitor through the project, so that each look-up afterwards is a
 * hash search; an object added later is not found.
 */
#include "Model/Base/Scene/Objects/ObjectFinder.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"

namespace Model::Base {

Object::Finder::Finder(const Project& project) {
    FunctionVisitor<Object> visitor([&](Object& object) { m_objects[object.GetIdentifier()] = &object; });
    project.Accept(visitor);
}

Object* Object::Finder::Find(const Uuid& identifier) const {
    const auto found = m_objects.find(identifier);
    return found != m_objects.end() ? found->second : nullptr;
}

} // namespace Model::Base
