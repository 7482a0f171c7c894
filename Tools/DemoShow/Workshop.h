#pragma once

#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Wizards/Wizard.h"

// The show is laid out in metres and degrees. The stage floor is y = 0, its front edge z = 0 with the audience towards
// +z, and the centre line x = 0.

namespace Tools::DemoShow {

using namespace Vocabulary;
using namespace Model::Base;

/// Stands at `position`, turned about the vertical.
Matrix4f At(const Vector3f& position, float turn = 0);

/// Stands at `position` with its -y axis, along which fixtures shine, towards `target`.
Matrix4f Towards(const Vector3f& position, const Vector3f& target);

/// The turn about y, and before it the tip about x, that take -y to `direction`. In radians.
struct Heading {
    explicit Heading(const Vector3f& direction);

    float Turn;
    float Tip;
};

/// Puts objects into the project, on the layer that was begun last.
class Workshop {
public:
    explicit Workshop(Project& project) : m_project(project) {}

    Project& GetProject() const { return m_project; }

    void BeginLayer(const String& name, const Color& color);

    Material& MixMaterial(const String& name, const Color& color, float smoothness = 0.2f, float metallic = 0);

    template <typename Class>
    Class& Place(std::unique_ptr<Class> object, const Matrix4f& placement) {
        object->Transformation.Store(placement);
        Class& placed = m_project.Selectables.AddWithoutUndo(std::move(object));
        placed.Layer.Set(m_layer, WithoutUndo);
        return placed;
    }

    /// Makes a wizard all of one material, after `shape` has set its parameters.
    template <typename Class, typename Shape>
    Class& Build(const Matrix4f& placement, const Material& material, Shape shape) {
        auto wizard = std::make_unique<Class>(&m_project);
        shape(*wizard);
        wizard->Generate();
        for (Model::Wizards::WizardPart* part : wizard->GetParts()) {
            if (part->IsMaterialPart())
                Cover(*part, material);
        }
        return Place(std::move(wizard), placement);
    }

    void Cover(Model::Wizards::WizardPart& part, const Material& material) const;

private:
    Project& m_project;
    Layer* m_layer = nullptr;
};

} // namespace Tools::DemoShow
