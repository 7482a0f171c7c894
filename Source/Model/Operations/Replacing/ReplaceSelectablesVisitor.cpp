/*
 * Swaps objects of a project for prepared replacements, or mounts an accessory on a lighting
 * fixture, as a derived visitor walks the project. Entering a group pushes it on a stack, so a
 * replacement lands in the list of the innermost group, or in the project's own list outside
 * groups. The old object's selection is read before anything is removed or mounted.
 */
#include "Model/Operations/Replacing/ReplaceSelectablesVisitor.h"

#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Scene/Objects/Group.h"
#include "Model/Base/Scene/Objects/Static.h"

namespace Model::Operations {

bool ReplaceSelectablesVisitor::EnterGroup(Base::Selectable& group) {
    m_groups.push_back(static_cast<Base::Group*>(&group));
    return true;
}

void ReplaceSelectablesVisitor::Replace(Base::Selectable& old, std::unique_ptr<Base::Selectable> replacement) {
    const bool selected = m_selectReplacements || old.Selected.Get();
    auto& list = m_groups.empty() ? m_project.Selectables : m_groups.back()->Members;
    list.Remove(old);
    list.Add(std::move(replacement)).SetSelected(selected, true);
}

void ReplaceSelectablesVisitor::ReplaceInstance(Base::Object& old, const Base::Object& item) {
    auto replacement = CloneTemplate(item);
    // What the old object hands over must be copied before `Replace` takes it out of its list.
    replacement->CopyInstanceFrom(old, false);
    Replace(old, std::move(replacement));
}

void ReplaceSelectablesVisitor::Mount(Base::LightingFixture& host,
                                      Base::DocumentNodeProperty<Base::LightingFixture>& mount,
                                      std::unique_ptr<Base::LightingFixture> accessory) const {
    const bool selected = m_selectReplacements || host.Selected.Get();
    if (&mount == &host.Yoke)
        host.SetYoke(std::move(accessory), Base::WithUndo);
    else
        host.SetFrontMount(std::move(accessory), Base::WithUndo);
    // `selected` had to be read before this clears the host; `mount` holds the accessory by now.
    host.SetSelected(false, true);
    mount->SetSelected(selected, true);
}

void ReplaceSelectablesVisitor::PlaceAt(Base::Object& replacement, const Base::Static& old, const Vector3f& anchor) {
    const Matrix4f& world = old.Transformation.Get();
    // Normalizing drops the scale: an axis of (0, 2, 0) becomes (0, 1, 0).
    const Matrix4f unscaled = Matrix4f::FromAxes(world.GetAxis(0).Normalized(), world.GetAxis(1).Normalized(),
                                                 world.GetAxis(2).Normalized(), world.GetTranslation());
    // Applied from left to right: the block's rotation, the shift to the anchor, then the static's
    // placement.
    replacement.Transformation.Set(old.DrawingBlockRotation.Get() * Matrix4f::Translation(anchor) * unscaled,
                                   Base::WithoutUndo);
}

Base::Box3f ReplaceSelectablesVisitor::GetBodyBounds(const Base::Static& object) {
    return object.Body->GetTransformedBounds(Matrix4f::Identity());
}

} // namespace Model::Operations
