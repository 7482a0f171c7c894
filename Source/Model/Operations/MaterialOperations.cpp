/*
 * Assigns materials and adjusts how they are mapped. SetMaterialOperation sends a visitor over the
 * highlighted items, while the mapping operations go over the selected objects and leave the work
 * to each object's own methods. The two filters differ, so an item can be reached by one and not
 * by the other.
 */
#include "Model/Operations/MaterialOperations.h"

#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Wizards/Wizard.h"

#include <algorithm>

namespace Model::Operations {
namespace {

// Gives each receiver its own clone, so that later changes to one item's material do not reach the
// others. It keeps a reference to the given material, which must outlive the walk.
class MaterialSetter final : public Base::ProjectVisitor {
public:
    MaterialSetter(Base::Project& project, const Base::Material& material, std::uint32_t partId)
        : ProjectVisitor(FilterModes::Highlighted), m_project(project), m_material(material), m_partId(partId) {}

    bool HasApplied = false;

    using ProjectVisitor::Visit;
    void Visit(Base::Static& object) override { SetWithManualMapping(object.Material); }
    void Visit(Base::Truss& truss) override { SetWithManualMapping(truss.Material); }

    void Visit(Wizards::Wizard& wizard) override {
        for (Wizards::WizardPart* part : wizard.GetParts()) {
            // AllParts lets each material part through; another id picks the parts with that id in
            // each highlighted wizard.
            if (!part->IsMaterialPart() ||
                (m_partId != SetMaterialOperation::AllParts && m_partId != part->GetPartId()))
                continue;
            part->Material.Material.Set(m_material.Clone(&m_project), Base::WithUndo);
            // A wizard works out the mapping for its parts from the material, whereas statics and
            // trusses are switched to manual mapping.
            part->Material.MappingTransformation.Set(wizard.GetMaterialMappingTransformation(m_material),
                                                     Base::WithUndo);
        }
        HasApplied = true;
    }

private:
    void SetWithManualMapping(Base::MaterialProperty& property) {
        property.Material.Set(m_material.Clone(&m_project), Base::WithUndo);
        property.Style.Set(Base::MaterialProperty::MappingStyle::Manual, Base::WithUndo);
        HasApplied = true;
    }

    Base::Project& m_project;
    const Base::Material& m_material;
    std::uint32_t m_partId;
};

} // namespace

std::vector<std::uint32_t> SetMaterialOperation::GetPartIds(const Base::Project& project) {
    std::vector<std::uint32_t> ids;
    ForEach<Wizards::Wizard>(project, FilterModes::Highlighted, [&](const Wizards::Wizard& wizard) {
        for (const Wizards::WizardPart* part : wizard.GetParts()) {
            // Wizards may share part ids, so each is looked up before it is added. The result
            // keeps the order in which the parts were first met.
            if (part->IsMaterialPart() && std::ranges::find(ids, part->GetPartId()) == ids.end())
                ids.push_back(part->GetPartId());
        }
    });
    return ids;
}

void SetMaterialOperation::Run(Base::Project& project, const Base::Material& material, std::uint32_t partId) {
    const Base::WriteGuard guard(project);
    MaterialSetter setter(project, material, partId);
    project.Accept(setter);
    // Runs after the walk because it depends on its outcome: with nothing highlighted the
    // project's list stays as it is. The identifier decides whether the project already has the
    // material.
    if (setter.HasApplied && !project.Materials.FindByIdentifier(material.GetIdentifier()))
        project.Materials.Add(material.Clone(&project));
}

void TransformMaterialMappingOperation::Run(Base::Project& project, const Matrix4f& matrix, bool undoable) {
    // The caller chooses whether a step can be undone, unlike the set and reset operations below,
    // which always record undo.
    EditEach<Base::Object>(project, FilterModes::Selected,
                           [&](Base::Object& object) { object.TransformMaterialMapping(matrix, undoable); });
}

void SetMaterialMappingTransformationOperation::Run(Base::Project& project, const Matrix4f& matrix) {
    EditEach<Base::Object>(project, FilterModes::Selected, [&](Base::Object& object) {
        object.SetMaterialMappingTransformation(matrix, Base::WithUndo);
    });
}

void ResetMaterialMappingTransformationOperation::Run(Base::Project& project) {
    EditEach<Base::Object>(project, FilterModes::Selected,
                           [](Base::Object& object) { object.ResetMaterialMappingTransformation(Base::WithUndo); });
}

Base::Box3f GetMaterialMappingExtentOperation::Run(const Base::Project& project) {
    // With nothing selected, the box comes back as it was constructed.
    Base::Box3f extent;
    ForEach<Base::Object>(project, FilterModes::Selected,
                          [&](const Base::Object& object) { extent.Merge(object.GetMaterialMappingExtent()); });
    return extent;
}

} // namespace Model::Operations
