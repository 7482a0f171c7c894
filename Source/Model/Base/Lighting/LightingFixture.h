#pragma once

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Lighting/LightingFixtureDescription.h"
#include "Model/Base/Lighting/LightingFixtureWheel.h"
#include "Model/Base/Lighting/Optics/LightingFixtureLightSource.h"
#include "Model/Base/Lighting/Parts/LightingFixtureAccessoryBody.h"
#include "Model/Base/Lighting/Parts/LightingFixturePart.h"
#include "Model/Base/Scene/Brokers/MediaStreamBroker.h"

#include <array>
#include <mutex>

namespace Model::Base {

class FixtureAnnotation;
class FrameList;
class RenderingSettings;

/// A lighting instrument: a tree of parts that carries light sources, with its wheels, its accessories and the user's
/// settings. It is made by `Create`, filled, and completed by `FinishLoading`.
class LightingFixture final : public Fixture, public LightingFixtureDescription {
public:
    enum class Types : std::int32_t {
        Unspecified = 0,   ///< A single body, in old files.
        Fixed = 10,        ///< A single body, which takes external accessories.
        OldFixed = 11,     ///< What the keyed form once called `Fixed`.
        MovingMirror = 20, ///< A single body whose beam pans and tilts.
        MovingHead = 30,   ///< A base, a yoke and a head.
        FrontMount = 40,   ///< An accessory in front of another fixture.
        Yoke = 50,         ///< An accessory that carries another fixture.
    };

    enum class AccessoryTypes : std::int32_t {
        None = 0,

        // Internal
        Iris = 100,
        GoboRotator = 101,

        // External
        TopHat = 200,
        HalfHat = 201,
        ColorExtender = 202,
        Barndoors = 203,
        Donut = 204,
        SoftBox = 205,
        Gitter = 206,
    };

    enum class PlotSymbolUses : std::int32_t { Never = 0, TopOnly = 1, Always = 2 };

    /// The steps in which the plot symbol turns.
    enum class PlotSymbolSnaps : std::int32_t {
        None = 0,
        Degrees30 = 1,
        Degrees45 = 2,
        Degrees90 = 3,
        Degrees90Diagonal = 4,
        Degrees180 = 5,
        Degrees180Across = 6,
    };

    /// What has been set by hand, where no channel drives it. Angles are in degrees.
    struct InstanceValues {
        float SlotFramesAngle = 0;
        float FilamentAngle = 0;
        float Zoom = 0; ///< From 0 (wide) to 1.
        float Iris = 0; ///< From 0 (open) to 1.
        float Focus = 1;
        float XSegment = 0; ///< Which part of the media stream is shown.
        float YSegment = 0;
        float XScale = 1;
        float YScale = 1;
        float XKeystone = 0;
        float YKeystone = 0;
        std::array<float, 4> FramingShutterDepths{};
        std::array<float, 4> FramingShutterAngles{};
        float FramingShuttersAngle = 0;

        bool operator==(const InstanceValues&) const = default;
    };

    static constexpr NodeKind Kind = 0x50000;
    static constexpr PropertyId PartsId = 0x50001;
    static constexpr PropertyId AccessoryBodyId = 0x50002;
    static constexpr PropertyId HeadMatrixId = 0x50003;
    static constexpr PropertyId SynchronizedHeadMatrixId = 0x50004;
    static constexpr PropertyId HostId = 0x50005;
    static constexpr PropertyId FrontMountId = 0x50006;
    static constexpr PropertyId YokeId = 0x50007;
    static constexpr PropertyId LightSourcesId = 0x50008;
    static constexpr PropertyId SlotFramesId = 0x50009;
    static constexpr PropertyId WheelsId = 0x5000A;
    static constexpr PropertyId VideoStreamId = 0x5000B;
    static constexpr PropertyId DisplayTestCardId = 0x5000C;
    static constexpr PropertyId InvertPanId = 0x5000D;
    static constexpr PropertyId LimitPanStartId = 0x5000E;
    static constexpr PropertyId LimitPanEndId = 0x5000F;
    static constexpr PropertyId InvertTiltId = 0x50010;
    static constexpr PropertyId LimitTiltStartId = 0x50011;
    static constexpr PropertyId LimitTiltEndId = 0x50012;
    static constexpr PropertyId InvertPitchId = 0x50013;
    static constexpr PropertyId IntensityScaleId = 0x50014;
    static constexpr PropertyId InvertZoomId = 0x50015;
    static constexpr PropertyId InvertIrisId = 0x50016;
    static constexpr PropertyId InvertColorMixId = 0x50017;
    static constexpr PropertyId SimulateFocusId = 0x50018;
    static constexpr PropertyId ThrowsLightOverrideId = 0x50019;
    static constexpr PropertyId SpillLightingId = 0x5001A;
    static constexpr PropertyId InternalAccessoryId = 0x5001B;
    static constexpr PropertyId ExternalAccessoryId = 0x5001C;
    static constexpr PropertyId PlotSymbolUseId = 0x5001D;
    static constexpr PropertyId PlotSymbolColorByFilterId = 0x5001E;
    static constexpr PropertyId PlotSymbolFocusId = 0x5001F;
    static constexpr PropertyId PlotSymbolSnapId = 0x50020;
    static constexpr PropertyId PlotSymbolShowOpticsId = 0x50021;
    static constexpr PropertyId PlotSymbolShowWattageId = 0x50022;
    static constexpr PropertyId PlotBlockId = 0x50034;
    static constexpr PropertyId RenderingSettingsId = 0x51000;

    /// The deepest that accessories may nest in a file.
    static constexpr int MaximumAccessoryDepth = 8;

    /// An empty fixture, without slot frames. `project` may be null.
    static std::unique_ptr<LightingFixture> Create(Project* project, Types type);

    /// Leaves the fixture without its accessory body. Use `Create`.
    LightingFixture(Project* project, Types type);
    ~LightingFixture() override;

    /// Null for null, and for anything that is no lighting fixture.
    static LightingFixture* AsLightingFixture(Selectable* selectable);
    static const LightingFixture* AsLightingFixture(const Selectable* selectable);

    const Types Type;

    /// For an accessory, the fixture that owns it.
    DocumentNodeReferenceProperty<LightingFixture> Host{*this, HostId};
    DocumentNodeProperty<LightingFixture> FrontMount{*this, FrontMountId};
    DocumentNodeProperty<LightingFixture> Yoke{*this, YokeId};

    DocumentNodeList<LightingFixturePart> Parts{*this, PartsId};
    DocumentNodeProperty<LightingFixtureAccessoryBody> AccessoryBody{*this, AccessoryBodyId};

    /// The live transform of a fixed fixture's only part, and the renderer's copy of it.
    LiveMatrixProperty HeadMatrix{*this, HeadMatrixId};
    LiveMatrixProperty SynchronizedHeadMatrix{*this, SynchronizedHeadMatrixId};

    DocumentNodeList<LightingFixtureLightSource> LightSources{*this, LightSourcesId};

    /// The filters and gobos that stand in the beam at all times.
    DocumentNodeProperty<FrameList> SlotFrames{*this, SlotFramesId};
    DocumentNodeList<LightingFixtureWheel> Wheels{*this, WheelsId};

    /// What a projector, a display or a laser shows, and whether a test card stands in while that has no picture.
    DocumentProperty<MediaStreamBinding> VideoStream{*this, VideoStreamId};
    DocumentProperty<bool> DisplayTestCard{*this, DisplayTestCardId, true};

    // A limit is the degrees taken off that end of the range.
    DocumentProperty<bool> InvertPan{*this, InvertPanId};
    DocumentProperty<float> LimitPanStart{*this, LimitPanStartId};
    DocumentProperty<float> LimitPanEnd{*this, LimitPanEndId};
    DocumentProperty<bool> InvertTilt{*this, InvertTiltId};
    DocumentProperty<float> LimitTiltStart{*this, LimitTiltStartId};
    DocumentProperty<float> LimitTiltEnd{*this, LimitTiltEndId};
    DocumentProperty<bool> InvertPitch{*this, InvertPitchId};

    DocumentProperty<float> IntensityScale{*this, IntensityScaleId, 1};
    DocumentProperty<bool> InvertZoom{*this, InvertZoomId};
    DocumentProperty<bool> InvertIris{*this, InvertIrisId};
    DocumentProperty<bool> InvertColorMix{*this, InvertColorMixId};
    DocumentProperty<bool> SimulateFocus{*this, SimulateFocusId, true};
    DocumentProperty<bool> ThrowsLightOverride{*this, ThrowsLightOverrideId, true}; ///< Off, only the lens glows.
    DocumentProperty<bool> SpillLighting{*this, SpillLightingId, true}; ///< The project's setting must be on too.

    DocumentProperty<AccessoryTypes> InternalAccessory{*this, InternalAccessoryId};
    DocumentProperty<AccessoryTypes> ExternalAccessory{*this, ExternalAccessoryId};

    DocumentProperty<PlotSymbolUses> PlotSymbolUse{*this, PlotSymbolUseId, PlotSymbolUses::TopOnly};
    DocumentProperty<bool> PlotSymbolColorByFilter{*this, PlotSymbolColorByFilterId};
    DocumentProperty<String> PlotSymbolFocus{*this, PlotSymbolFocusId};
    DocumentProperty<PlotSymbolSnaps> PlotSymbolSnap{*this, PlotSymbolSnapId, PlotSymbolSnaps::Degrees30};
    DocumentProperty<bool> PlotSymbolShowOptics{*this, PlotSymbolShowOpticsId, true};
    DocumentProperty<bool> PlotSymbolShowWattage{*this, PlotSymbolShowWattageId};
    DocumentNodeProperty<FixtureAnnotation> PlotBlock; ///< Never empty.

    /// The project's, so that its changes reach the beams.
    DocumentNodeReferenceProperty<Base::RenderingSettings> RenderingSettings;

    bool IsAccessory() const { return Type == Types::FrontMount || Type == Types::Yoke; }
    bool HasMovingParts() const { return Parts.GetCount() > 1; }

    /// The optics fitted to the first light source, or null.
    const LightingFixtureOptics* GetActiveOptics() const;

    /// Both replace the accessory and make this fixture the new one's host. A null accessory only removes the old one.
    void SetFrontMount(std::unique_ptr<LightingFixture> accessory, bool undoable);
    void SetYoke(std::unique_ptr<LightingFixture> accessory, bool undoable);

    /// Makes `frames`, or else an empty list, the slot frames under their translated name.
    void InstallSlotFrames(std::unique_ptr<FrameList> frames = nullptr);

    // Any thread may use the instance values. Changing them does not reach the mechanics.

    InstanceValues GetInstanceValues() const;
    void SetInstanceValues(const InstanceValues& values);

    /// Calls `edit` with the values under their lock, which is a leaf.
    template <typename Edit>
    void EditInstanceValues(Edit edit) {
        const std::scoped_lock lock(m_instanceValuesLock);
        edit(m_instanceValues);
    }

    // Copying (LightingFixtureCopying.cpp)

    std::unique_ptr<Selectable> Clone(Project* project) const override;
    std::unique_ptr<LightingFixture> CloneFixture(Project* project) const;

    /// With `takeIdentity` the edited wheels come along too.
    void CopyInstanceFrom(const Object& source, bool takeIdentity) override;

    // The stored forms (Storage). Both readers give null after an error, and the second also for an element of another
    // name. The first starts after the record's header.

    static std::unique_ptr<LightingFixture> ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                                       Project* project);
    static std::unique_ptr<LightingFixture> ReadBlockTree(ProjectDeserializationContext& context,
                                                          const BlockTree& element, Project* project);

    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const override;

    /// The element lacks the flag colours and the settings that came after the keyed form.
    bool WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const override;

    /// The apertures of an old file's light source, which only gives a grid of cells and the size of the body.
    static std::vector<LightingFixtureLightSource::Aperture> BuildApertureGrid(ApertureTypes type, bool squareCells,
                                                                               std::uint32_t columns,
                                                                               std::uint32_t rows, float bodyWidth,
                                                                               float bodyHeight, float apertureWidth);

    // Beams and mechanics

    /// Makes the beams, poses the parts and starts the mechanics of a fixture whose data are complete.
    void FinishLoading();

    void CreateBeams();
    void UpdateBeamSettings();
    void UpdateSlotFrames();
    void FitExternalAccessory();
    void ResetPartTransforms();
    void BuildMechanicalParameters();
    void ApplyOpticsSettings();

    void OnMechanicsChanged(RealTime::Mechanical& mechanical) override;

    MediaStreamBroker& GetBroker() { return m_broker; }

private:
    class ElementForm;
    class StreamForm;

    void SetAccessory(DocumentNodeProperty<LightingFixture>& mount, std::unique_ptr<LightingFixture> accessory,
                      bool undoable);

    /// `ExternalAccessory`, unless that version does not know it.
    AccessoryTypes GetStoredExternalAccessory(FileVersion version) const;

    MediaStreamBroker m_broker;

    mutable std::mutex m_instanceValuesLock;
    InstanceValues m_instanceValues;
};

} // namespace Model::Base
