#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Vocabulary.h"
#include "Model/Base/Document/DocumentNodeExtension.h"

#include <atomic>
#include <span>
#include <vector>

namespace Model::Base {
class Project;
class Smoke;
} // namespace Model::Base

namespace UI::Gx {

class CommandRecorder;
class RenderResources;

/// The haze that one view sees: a box for each smoke object of the project. Needs the render lock.
class AtmosphericLight final : private Model::Base::DocumentNodeExtension {
public:
    static constexpr std::uint32_t ExtensionKind = 9;
    static constexpr std::size_t MaximumBoxes = 4;

    struct SmokeGrid {
        /// How far the farthest of the corners in front of the eye is; 0 when none is.
        float GetFarthestCornerDistance(const Vector3f& eye, const Vector3f& direction) const;

        Uuid SmokeIdentifier;
        Matrix4f BoxToWorld; ///< The box is the cube from -1 to 1.
        Matrix4f WorldToBox;
        float Density = 0;
        float Variation = 0;
        float EdgeSoftness = 0;
    };

    AtmosphericLight() : DocumentNodeExtension(ExtensionKind) {}
    ~AtmosphericLight();

    /// Once a frame, under the document lock.
    void Update(Model::Base::Project& project);

    /// The first boxes that hold any haze, in the order in which this view met them.
    std::span<const SmokeGrid> GetActiveBoxes() const { return m_activeBoxes; }

    /// Whether more boxes hold haze than can be shown.
    bool HasOverflow() const { return m_overflow; }

    /// How far haze reaches in front of the eye, in metres.
    float GetMarchLength(const Vector3f& eye, const Vector3f& direction) const;

    /// Gives the following draws what "Lights/SmokeBoxes.glsl" declares, for the recorder's view.
    void Bind(CommandRecorder& recorder, RenderResources& resources, float animationClock) const;

private:
    struct KnownSmoke {
        Uuid Identifier;
        const Model::Base::Smoke* Node;
    };

    void Released(Model::Base::DocumentNode& project) override;
    void DescendantChanged(Model::Base::DocumentNode& changed, Model::Base::PropertyId id, bool fromUndo) override;

    void Watch(Model::Base::Project* project);
    void ListSmoke();

    std::atomic<Model::Base::Project*> m_project = nullptr;
    std::atomic<bool> m_isListStale = true;
    std::vector<KnownSmoke> m_smoke;
    std::vector<SmokeGrid> m_activeBoxes;
    bool m_overflow = false;
};

} // namespace UI::Gx
