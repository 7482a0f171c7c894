#pragma once

#include "Core/IO/StreamingContext.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Model::Plots {
class PlotStyle;
}

namespace Model::Base {

class ImageStoredImage;
class Material;
class Project;
class StoredBodyModel;

/// What the readers of one project file or library item share. It also turns the loose values of old formats into
/// materials and plot styles, making one for each distinct set of values.
class ProjectDeserializationContext : public StreamingContext {
public:
    /// The label switches of an old plot view: focus, slot frames, optics, unit, wattage, channel, patch and circuit.
    using PlotSwitches = std::array<bool, 8>;

    explicit ProjectDeserializationContext(FileVersion version = 0);
    ~ProjectDeserializationContext() override;

    /// The newest streams begin with these two, which have no meaning here.
    String Text;
    bool Flag = false;

    /// Both make a material for the caller alone. Equal arguments give copies with one identifier, and `project`, which
    /// may be null, receives one such copy.
    std::unique_ptr<Material> GetConvertedMaterial(Project* project, const Material* libraryMaterial,
                                                   const Color& color, float transparency);
    std::unique_ptr<Material> GetConvertedTextureMaterial(Project* project, const Ref<ImageStoredImage>& image,
                                                          const Color& color, float smoothness, float metallic);

    /// Deletes from the project the library materials that were converted.
    void RemoveConvertedSourceMaterials(Project& project) const;

    /// The project's first plot style with these switches, or else a new one.
    Plots::PlotStyle& GetConvertedPlotStyle(Project& project, const PlotSwitches& switches) const;

    /// Keeps the model in its store until the read is over, as a later object may only name it.
    void AddStoredBodyModel(Ref<StoredBodyModel> model) { m_storedBodyModels.push_back(std::move(model)); }

private:
    struct ConvertedMaterial;
    struct OldSurface;

    static String GetConvertedName(const String& name);

    /// Null when the surface has not been converted yet.
    std::unique_ptr<Material> CloneConverted(const OldSurface& source, Project* project) const;
    void AddConverted(const OldSurface& source, const Material& material, Project* project);

    /// By the hash of their surface, as old files ask for a material for almost every object.
    std::unordered_multimap<std::uint32_t, ConvertedMaterial> m_convertedMaterials;
    std::vector<Ref<StoredBodyModel>> m_storedBodyModels;
};

} // namespace Model::Base
