#include "Model/Base/Project/ProjectDeserializationContext.h"

#include "Core/Types/Color.h"
#include "Model/Base/Project/ProjectItem.h"

namespace Model::Base {

struct ProjectDeserializationContext::ConvertedMaterial {
    /// The old values. A NaN among them equals nothing, so it always makes a new material.
    struct Source {
        bool IsTexture = false;
        Uuid LibraryMaterial;
        Ref<ImageStoredImage> Texture;
        Color Tint;
        float Smoothness = 0;
        float Metallic = 0;
        float Transparency = 0;

        bool operator==(const Source&) const = default;
    };

    Source From;
    std::unique_ptr<ProjectItem> Result; ///< A copy, as the first caller may delete its own.
};

ProjectDeserializationContext::ProjectDeserializationContext(FileVersion version) : StreamingContext(version) {}

ProjectDeserializationContext::~ProjectDeserializationContext() = default;

} // namespace Model::Base
