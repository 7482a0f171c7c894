/*
 * Turns the loose surface values and label switches of old objects into shared materials and plot
 * styles. Both material methods pack their arguments into an `OldSurface` and look for it among
 * the earlier conversions; only on a miss do they build a material, which the caller keeps while
 * copies go to the project and the cache. Plot styles need no cache, as the project's own list is
 * searched for a match. `RemoveConvertedSourceMaterials` works from the cache, so it covers just
 * the conversions made before it is called.
 */
#include "Model/Base/Project/ProjectDeserializationContext.h"

#include "Core/Types/Hash.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Plots/PlotStyle.h"
#include "Services/Translator.h"

#include <algorithm>
#include <cstdint>

namespace Model::Base {

/// What an old object had in place of a material. A NaN equals nothing, so it always makes a new one.
struct ProjectDeserializationContext::OldSurface {
    // Keeps the two kinds of surface apart. A null image with zero smoothness and metallic would
    // otherwise equal a plain color with no library material and zero transparency, and get a
    // material with other properties set.
    bool IsTexture = false;
    Uuid LibraryMaterial;
    Ref<ImageStoredImage> Texture;
    Color Tint;
    float Smoothness = 0;
    float Metallic = 0;
    float Transparency = 0;

    bool operator==(const OldSurface&) const = default;

    /// Equal surfaces have equal hashes: 0 and -0 are equal.
    std::uint32_t GetHash() const {
        // The comparison also holds for -0, which then hashes as the bytes of +0. With its sign
        // bit left in, an equal surface could get another hash and the lookup would miss it.
        const auto unsigned0 = [](float value) { return value == 0 ? 0.0f : value; };
        std::uint32_t hash = 0;
        Core::Types::SuperFastHashAccumulate(hash, IsTexture);
        Core::Types::HashUuid(hash, LibraryMaterial);
        // The address stands for the image. No other image can take that address while an entry is
        // cached, as the `Ref` in its `Source` holds the image.
        Core::Types::SuperFastHashAccumulate(hash, reinterpret_cast<std::uintptr_t>(Texture.Get()));
        Core::Types::SuperFastHashAccumulate(hash, Tint);
        for (const float value : {Smoothness, Metallic, Transparency})
            Core::Types::SuperFastHashAccumulate(hash, unsigned0(value));
        return hash;
    }
};

struct ProjectDeserializationContext::ConvertedMaterial {
    // Kept in full, as the map's key is only a hash and different surfaces may share one.
    OldSurface Source;
    std::unique_ptr<Material> Result; ///< A copy, as the first caller may delete its own.
};

ProjectDeserializationContext::ProjectDeserializationContext(FileVersion version) : StreamingContext(version) {}

// Defined here, where `ConvertedMaterial` and `Material` are complete. The header only declares
// them, and destroying the map needs both.
ProjectDeserializationContext::~ProjectDeserializationContext() = default;

std::unique_ptr<Material> ProjectDeserializationContext::GetConvertedMaterial(Project* project,
                                                                              const Material* libraryMaterial,
                                                                              const Color& color, float transparency) {
    // Without a library material the identifier stays nil, which later tells
    // `RemoveConvertedSourceMaterials` that there is nothing to remove.
    const OldSurface source{.LibraryMaterial = libraryMaterial ? libraryMaterial->GetIdentifier() : Uuid(),
                            .Tint = color,
                            .Transparency = transparency};
    if (auto known = CloneConverted(source, project))
        return known;

    // Starts from a copy of the library material where there is one, so that the old object's
    // color and transparency replace only those two values.
    auto material = libraryMaterial ? libraryMaterial->Clone(project, true) : std::make_unique<Material>(project);
    material->Name.Store(GetConvertedName(libraryMaterial ? libraryMaterial->Name.Get()
                                                          : Translate("MaterialsToolPane", "NewMaterialName")));
    material->BaseColor.Set(MaterialColor::FromColor(color), WithoutUndo);
    material->Transparency.Set(transparency, WithoutUndo);
    // Must follow the last change to the material, since the copies for the project and the cache
    // are taken here. A later change would reach the caller's material alone.
    AddConverted(source, *material, project);
    return material;
}

std::unique_ptr<Material> ProjectDeserializationContext::GetConvertedTextureMaterial(Project* project,
                                                                                     const Ref<ImageStoredImage>& image,
                                                                                     const Color& color,
                                                                                     float smoothness, float metallic) {
    const OldSurface source{
        .IsTexture = true, .Texture = image, .Tint = color, .Smoothness = smoothness, .Metallic = metallic};
    if (auto known = CloneConverted(source, project))
        return known;

    auto material = std::make_unique<Material>(project);
    material->Name.Store(GetConvertedName(Translate("MaterialsToolPane", "NewMaterialName")));
    material->Image.Set(image, WithoutUndo);
    material->BaseColor.Set(MaterialColor::FromColor(color), WithoutUndo);
    material->Smoothness.Set(smoothness, WithoutUndo);
    material->Metallic.Set(metallic, WithoutUndo);
    AddConverted(source, *material, project);
    return material;
}

void ProjectDeserializationContext::RemoveConvertedSourceMaterials(Project& project) const {
    const WriteGuard guard(project);
    for (const auto& [hash, converted] : m_convertedMaterials) {
        const Uuid& source = converted.Source.LibraryMaterial;
        if (source.IsNil())
            continue;
        // One library material may have several entries, such as one for each color it was used
        // with. The first entry removes it, and the lookup then finds nothing for the others.
        if (Material* material = project.Materials.FindByIdentifier(source))
            project.Materials.RemoveWithoutUndo(*material);
    }
}

Plots::PlotStyle& ProjectDeserializationContext::GetConvertedPlotStyle(Project& project,
                                                                       const PlotSwitches& switches) const {
    using Plots::PlotStyle;
    // The order must be that of `PlotSwitches`, because the search and the loop below pair them by
    // index: entry 0 is the focus and entry 3 the unit.
    static constexpr std::array Properties = {&PlotStyle::LightingFixtureFocus,   &PlotStyle::LightingFixtureSlotFrames,
                                              &PlotStyle::LightingFixtureOptics,  &PlotStyle::LightingFixtureUnit,
                                              &PlotStyle::LightingFixtureWattage, &PlotStyle::LightingFixtureChannel,
                                              &PlotStyle::LightingFixturePatch,   &PlotStyle::LightingFixtureCircuit};

    const auto hasSwitches = [&](const PlotStyle& style) {
        return std::ranges::equal(Properties, switches, {}, [&](auto property) { return (style.*property).Get(); });
    };
    // Only the eight switches are compared, so a style that the project already had is reused
    // whatever its name or other settings.
    if (PlotStyle* known = project.PlotStyles.Find(hasSwitches))
        return *known;

    auto style = std::make_unique<PlotStyle>(&project);
    style->Name.Store(GetConvertedName(Translate("PlotStylesToolPane", "NewPlotStyleName")));
    for (std::size_t index = 0; index < switches.size(); ++index)
        ((*style).*Properties[index]).Store(switches[index]);
    // The project owns the new style, and the next call with the same switches finds it there.
    return project.PlotStyles.AddWithoutUndo(std::move(style));
}

String ProjectDeserializationContext::GetConvertedName(const String& name) {
    return name + " (" + Translate("Common", "Converted") + ")";
}

std::unique_ptr<Material> ProjectDeserializationContext::CloneConverted(const OldSurface& source,
                                                                        Project* project) const {
    // The hash narrows the search to a few candidates, and the full comparison then rules out
    // those that merely collide.
    const auto [first, last] = m_convertedMaterials.equal_range(source.GetHash());
    const auto known = std::find_if(first, last, [&](const auto& entry) { return entry.second.Source == source; });
    return known == last ? nullptr : known->second.Result->Clone(project);
}

void ProjectDeserializationContext::AddConverted(const OldSurface& source, const Material& material, Project* project) {
    // Reached only on a miss, so repeated requests for an equal surface do not fill the project
    // with duplicates.
    if (project)
        project->Materials.AddWithoutUndo(material.Clone(project));
    m_convertedMaterials.emplace(source.GetHash(), ConvertedMaterial{source, material.Clone(project)});
}

} // namespace Model::Base
