/*
 * Works out placement matrices and puts layers and materials into the project. BeginLayer sets the
 * layer that Place then assigns to each object, so call it before placing what belongs there.
 */
#include "Tools/DemoShow/Workshop.h"

#include "Core/Types/Angles.h"
#include "Model/Base/Scene/Layers/Layer.h"

#include <cmath>

namespace Tools::DemoShow {

Matrix4f At(const Vector3f& position, float turn) {
    // The turn comes first in the product, so an object spins about its own origin rather than the
    // stage's.
    return Matrix4f::RotationY(Core::Types::ToRadians(turn)) * Matrix4f::Translation(position);
}

Matrix4f Towards(const Vector3f& position, const Vector3f& target) {
    const Heading heading(target - position);
    return Matrix4f::RotationX(heading.Tip) * Matrix4f::RotationY(heading.Turn) * Matrix4f::Translation(position);
}

// Straight down needs no tip, and a level direction needs -90 degrees: (0, 0, 1) gives Turn 0 and
// Tip -atan2(1, 0).
Heading::Heading(const Vector3f& direction)
    : Turn(std::atan2(direction.x, direction.z)),
      Tip(-std::atan2(std::hypot(direction.x, direction.z), -direction.y)) {}

void Workshop::BeginLayer(const String& name, const Color& color) {
    auto layer = std::make_unique<Layer>(&m_project);
    layer->Name.Store(name);
    layer->ScreenColor.Store(color);
    m_layer = &m_project.Layers.AddWithoutUndo(std::move(layer));
}

Material& Workshop::MixMaterial(const String& name, const Color& color, float smoothness, float metallic) {
    auto material = std::make_unique<Material>(&m_project);
    material->Name.Store(name);
    material->BaseColor.Store(MaterialColor::FromColor(color));
    material->Smoothness.Store(smoothness);
    material->Metallic.Store(metallic);
    return m_project.Materials.AddWithoutUndo(std::move(material));
}

void Workshop::Cover(Model::Wizards::WizardPart& part, const Material& material) const {
    // The part gets a clone of its own, not the material passed in.
    part.Material.Material.Set(material.Clone(&m_project), WithoutUndo);
}

} // namespace Tools::DemoShow
