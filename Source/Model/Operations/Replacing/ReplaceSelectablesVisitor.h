#pragma once

#include "Model/Operations/Walks.h"

#include <functional>
#include <vector>

namespace Model::Operations {

/// Puts copies of library items in the place of objects, with undo. A replacement goes to the end of its list.
class ReplaceSelectablesVisitor : public Base::ProjectVisitor {
public:
    /// The item that is to replace an object, or null to leave it.
    template <typename Item>
    using TemplateFunction = std::function<const Item*(Base::Selectable&)>;

    bool EnterGroup(Base::Selectable& group) final;
    void LeaveGroup(Base::Selectable&) final { m_groups.pop_back(); }

protected:
    /// Without `selectReplacements` a replacement is selected when the object before it was.
    ReplaceSelectablesVisitor(Base::Project& project, FilterModes filter, bool selectReplacements)
        : ProjectVisitor(filter), m_project(project), m_selectReplacements(selectReplacements) {}

    template <typename Item>
    std::unique_ptr<Item> CloneTemplate(const Item& item) const {
        return std::unique_ptr<Item>(static_cast<Item*>(item.Clone(&m_project).release()));
    }

    void Replace(Base::Selectable& old, std::unique_ptr<Base::Selectable> replacement);

    /// By a copy of `item` that takes over what belongs to the old object and not to its model.
    void ReplaceInstance(Base::Object& old, const Base::Object& item);

    /// Mounts an accessory, with undo, and moves the selection from the host to it.
    void Mount(Base::LightingFixture& host, Base::DocumentNodeProperty<Base::LightingFixture>& mount,
               std::unique_ptr<Base::LightingFixture> accessory) const;

    /// Gives `replacement` the static's place and orientation, but not its scale. `anchor` is in the static's space.
    static void PlaceAt(Base::Object& replacement, const Base::Static& old, const Vector3f& anchor);
    static Base::Box3f GetBodyBounds(const Base::Static& object);

    Base::Project& m_project;

private:
    bool m_selectReplacements;
    std::vector<Base::Group*> m_groups; ///< The innermost is the last.
};

} // namespace Model::Operations
