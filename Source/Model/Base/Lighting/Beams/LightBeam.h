#pragma once

#include "Core/Concurrency/LeanMutex.h"
#include "Core/Types/Composite/Vector2f.h"
#include "Model/Base/Lighting/Beams/LightBeamRealTimeParameters.h"
#include "Model/Base/Project/RenderingSettings.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Communication::Base {
class LaserImage;
}

namespace Model::Base {

/// Where a light source hands its light to the renderers. The constant members need no lock. All that changes is in a
/// `State` behind the beam's own lock, a leaf; a renderer copies it once a frame with `GetState`.
class LightBeam final {
public:
    using SlotFrame = Base::SlotFrame;

    enum class LightKinds : std::int32_t { Light = 0, VideoProjector = 1, VideoDisplay = 2, Laser = 3 };

    /// One opening, in metres. `ApertureFamilies` tells what the dimensions mean.
    struct ApertureConfiguration {
        float CenterX = 0;
        float CenterY = 0;
        float DimA = 0;
        float DimB = 0;
        float DimC = 0;
        float DimD = 0;
        std::uint16_t Cell = 0; ///< As `LightBeamRealTimeParameters::GetCellColor` takes it.

        /// The size of the smallest box about the emission point that holds the opening.
        Vector2f GetExtent(ApertureTypes type) const;
        float GetApertureArea(ApertureTypes type) const;
    };

    struct State {
        // From the project's rendering settings. The fixture must allow the spill too.
        RenderingSettings::MultiApertureDetails MultiApertureDetail =
            RenderingSettings::MultiApertureDetails::Automatic;
        RenderingSettings::BeamAtmosphericDetails BeamAtmosphericDetail =
            RenderingSettings::BeamAtmosphericDetails::Medium;
        bool SpillLighting = true;

        bool ThrowsLight = true; ///< Otherwise only the apertures glow.

        // In the space of the source's part.
        Vector3f Origin;
        Vector3f Direction{0, -1, 0};
        Vector3f Up{0, 0, -1};

        // At most one is set. A stamp is the image's revision, or the laser's scan rate, when it was set.
        Ref<Image> VideoSource;
        std::uint32_t VideoSourceStamp = 0;
        Ref<Communication::Base::LaserImage> LaserSource;
        std::uint32_t LaserSourceStamp = 0;

        LightBeamRealTimeParameters Parameters;

        /// Copies the parameters as their own `Assign` does.
        void Assign(const State& other);
    };

    LightBeam(ApertureTypes apertureType, std::vector<ApertureConfiguration> apertures, LightKinds lightKind,
              float videoAspect, bool throwsLight);

    const ApertureTypes ApertureType;
    const std::vector<ApertureConfiguration> Apertures;
    const LightKinds LightKind;
    const float VideoAspect; ///< The width over the height.

    const float TotalApertureArea; ///< Square metres.
    const float ApertureExtent;    ///< The longer side of the box about the emission point that holds all apertures.
    const bool IsSquare;           ///< The sides of that box differ by less than 15 %.
    const bool IsCircular;         ///< The apertures are round, and lie within the circle in that box.
    const bool IsMultiCell;

    /// Rises whenever the state is written. Read it before the state that it is to stand for.
    std::uint64_t GetRevision() const { return m_revision; }

    void GetState(State& copy) const;

    /// Calls `edit` with the state under the lock. It must take no other lock.
    template <typename Edit>
    void EditState(Edit edit) {
        const std::scoped_lock lock(m_lock);
        edit(m_state);
        ++m_revision;
    }

    void GetParameters(LightBeamRealTimeParameters& copy) const;

    /// Copies `fields` of the parameters, for parameters whose other fields the beam has already.
    void SetParameters(const LightBeamRealTimeParameters& parameters,
                       LightBeamRealTimeParameters::FieldSet fields = LightBeamRealTimeParameters::Fields::All);

    Vector3f GetOrigin() const;

    /// Either may be null.
    void SetMediaSources(Ref<Image> video, Ref<Communication::Base::LaserImage> laser);

    /// Whether the cell of any aperture gives light.
    bool IsLit(const LightBeamRealTimeParameters& parameters) const;

    /// The colour that all apertures have, or none when two differ. Black without apertures.
    std::optional<Vector3f> GetUniformColor(const LightBeamRealTimeParameters& parameters) const;

private:
    mutable Core::Concurrency::LeanMutex m_lock;
    State m_state;
    std::atomic<std::uint64_t> m_revision = 1;
};

} // namespace Model::Base
