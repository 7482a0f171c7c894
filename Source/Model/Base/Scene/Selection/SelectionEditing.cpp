/*
 * Groups, ungroups, deletes and clones what is selected at the top level of a project. The
 * operations hold a WriteGuard while they work and start from a list of the selected roots that is
 * made before anything moves or goes. Grouping, ungrouping and cloning leave their results
 * selected for the next command. Deleting also walks the project for accessories, which the list
 * of roots cannot reach.
 */
#include "Core/Types/Angles.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Objects/Group.h"
#include "Model/Base/Scene/Objects/Object.h"
#include "Model/Base/Scene/Selection/Selection.h"

namespace Model::Base::Selection {

namespace {

// Looks through the project's own list, so a selected member inside an unselected group is not
// returned. The pointers are a copy, which lets callers move or remove roots while they go through
// it.
std::vector<Selectable*> GetSelectedRoots(const Project& project) {
    std::vector<Selectable*> roots;
    for (Selectable& root : project.Selectables) {
        if (root.Selected.Get())
            roots.push_back(&root);
    }
    return roots;
}

/// The dialog's angles about y and z count against the right-hand rule.
Matrix4f GetCloneDisplacement(const Vector3f& offset, const Vector3f& degrees, const Vector3f& pivot) {
    if (degrees == Vector3f())
        return Matrix4f::Translation(offset);

    const Vector3f radians = degrees * Core::Types::Pi / 180;
    // Points are multiplied from the left, so the factors act in reading order: pivot to the
    // origin, turn, back again, then the offset, which is therefore not turned.
    return Matrix4f::Translation(-pivot) * Matrix4f::RotationEuler({radians.x, -radians.y, -radians.z}) *
           Matrix4f::Translation(pivot) * Matrix4f::Translation(offset);
}

/// An accessory is in no list: its host holds it.
class DeleteHostedLightingFixturesVisitor final : public ProjectVisitor {
public:
    // The filter lets unselected hosts through, since the host of a selected accessory need not be
    // selected itself.
    DeleteHostedLightingFixturesVisitor() : ProjectVisitor(FilterModes::All, Scopes::ObjectsAndViews) {}

    using ProjectVisitor::Visit;
    void Visit(LightingFixture& host) override {
        for (DocumentNodeProperty<LightingFixture>* mount : {&host.FrontMount, &host.Yoke}) {
            if (LightingFixture* accessory = mount->Get(); accessory && accessory->Selected.Get()) {
                // The link back is cut while the mount still holds the accessory.
                accessory->Host.Set(nullptr, WithUndo);
                mount->Clear(WithUndo);
            }
        }
    }
};

} // namespace

void GroupSelected(Project& project) {
    const WriteGuard guard(project);
    if (guard.IsRefused())
        return;
    const std::vector<Selectable*> items = GetSelectedRoots(project);
    Group& group = project.Selectables.Add(Group::Create(&project));
    for (Selectable* item : items)
        project.Selectables.MoveTo(*item, group.Members);
    Clear(project);
    Select(group, true);
}

void UngroupSelected(Project& project) {
    const WriteGuard guard(project);
    // Opens one level: a group inside a group becomes a selected root but stays a group, as the
    // list was made before it moved out.
    for (Selectable* root : GetSelectedRoots(project)) {
        if (!root->IsGroup())
            continue;
        auto& members = static_cast<Group*>(root)->Members;
        for (Selectable& member : members) {
            members.MoveTo(member, project.Selectables);
            Select(member, true);
        }
        // The members have moved out by now, so they do not go with the group.
        project.Selectables.Remove(*root);
    }
}

void DeleteSelected(Project& project) {
    const WriteGuard guard(project);
    for (Selectable* root : GetSelectedRoots(project))
        project.Selectables.Remove(*root);
    DeleteHostedLightingFixturesVisitor deleteAccessories;
    project.Accept(deleteAccessories);
}

void CloneSelected(Project& project, const Vector3f& offset, const Vector3f& angles, const Vector3f& pivot, int count) {
    const WriteGuard guard(project);
    const std::vector<Selectable*> originals = GetSelectedRoots(project);
    for (int row = 0; row < count; ++row) {
        const auto steps = static_cast<float>(row + 1);
        // Rows are measured from the originals, not from the previous copy: with a count of 3, an
        // offset of 2 along x gives 2, 4 and 6, and an angle of 10 gives 10, 20 and 30.
        const Matrix4f displacement = GetCloneDisplacement(offset * steps, angles * steps, pivot);
        FunctionVisitor<Object> displace([&](Object& object) {
            // The clone is not in the project yet, so its displacement needs no undo step.
            object.Transform(TransformViews::Model, displacement, TransformModes::World, WithoutUndo);
        });

        for (Selectable* original : originals) {
            Select(*original, false);
            if (auto clone = original->Clone(&project)) {
                clone->Walk(displace);
                Select(project.Selectables.Add(std::move(clone)), true);
            }
        }
    }
}

} // namespace Model::Base::Selection
