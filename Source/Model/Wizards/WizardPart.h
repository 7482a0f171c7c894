#pragma once

#include "Core/Types/Color.h"
#include "Model/Base/Bodies/Body.h"
#include "Model/Base/Scene/Materials/MaterialProperty.h"

namespace Model::Wizards {

/// One generated body of a wizard, with how it looks.
class WizardPart final : public Base::ProjectItem {
public:
    enum class Appearances {
        Color,          ///< The part's own fixed surface.
        Material,       ///< Its material, laid by the body's texture coordinates.
        MappedMaterial, ///< Its material, whose texture the user can place.
    };

    struct Surface {
        Core::Types::Color Color{200, 200, 200};
        float Smoothness = 0.2f;
        float Metallic = 0;
    };

    static constexpr Base::NodeKind Kind = 0x490000;
    enum : Base::PropertyId { BodyId = Kind + 1, MaterialId };

    /// The id of a wizard's only part.
    static constexpr std::uint32_t MainPartId = 0x1E0001;

    WizardPart(Base::Project* project, std::uint32_t partId, Appearances appearance, const Surface& surface)
        : ProjectItem(project, Kind),
          Body(*this, BodyId, std::make_unique<Base::Body>(project)),
          m_partId(partId),
          m_appearance(appearance),
          m_surface(surface) {}

    Base::DocumentNodeProperty<Base::Body> Body;
    Base::MaterialProperty Material{*this, MaterialId, GetProject()};

    /// Tells the parts of one wizard apart.
    std::uint32_t GetPartId() const { return m_partId; }

    bool IsMaterialPart() const { return m_appearance != Appearances::Color; }
    bool IsMapped() const { return m_appearance == Appearances::MappedMaterial; }
    const Surface& GetSurface() const { return m_surface; }

private:
    const std::uint32_t m_partId;
    const Appearances m_appearance;
    const Surface m_surface;
};

} // namespace Model::Wizards
