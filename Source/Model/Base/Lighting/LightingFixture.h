#pragma once

#include "Core/Types/Composite/Vector2i.h"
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
class LightBeam;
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

    /// Of each picture and its offset. The sixth offset skips an identifier.
    static constexpr std::array<std::pair<PropertyId, PropertyId>, 8> ImageOverlayIds{{{0x50023, 0x50024},
                                                                                       {0x50025, 0x50026},
                                                                                       {0x50027, 0x50028},
                                                                                       {0x50029, 0x5002A},
                                                                                       {0x5002B, 0x5002C},
                                                                                       {0x5002D, 0x5002F},
                                                                                       {0x50030, 0x50031},
                                                                                       {0x50032, 0x50033}}};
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

    /// A picture that a view shows beside the fixture when it is asked for that one of the eight. No stored form
    /// holds it.
    struct ImageOverlay {
        DocumentProperty<Ref<const Image>> Picture; ///< May be null.
        DocumentProperty<Vector2i> Offset;          ///< Of its centre, in pixels rightwards and downwards.
    };
    std::array<ImageOverlay, ImageOverlayIds.size()> ImageOverlays;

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

    // Beams and mechanics (Live)

    /// Makes the beams, poses the parts and starts the mechanics of a fixture whose data are complete.
    void FinishLoading();

    /// One for each light source, in their order. They last as long as the fixture.
    std::span<const std::unique_ptr<LightBeam>> GetBeams() const { return m_beams; }

    /// Does nothing when there are beams already.
    void CreateBeams();

    /// Places the beams and tells them whether they throw light.
    void UpdateBeamSettings();
    void UpdateSlotFrames();
    void FitExternalAccessory();
    void ResetPartTransforms();
    void BuildMechanicalParameters();

    /// Hands the instance values to the mechanics.
    void ApplyOpticsSettings();

    /// Gives the beams their latest media, and the parts their live poses. The renderer calls it once a frame.
    void SynchronizeLiveState();

    // The part that carries the front mount, a yoke's fork, and a fixed fixture's only part. Each may be null.
    LightingFixturePart* FindFrontMountHostPart() const;
    LightingFixturePart* GetYokeHeadPart() const;
    LightingFixturePart* GetSinglePart() const;

    void ResetMechanicalState() override;
    void ReapplyControllers() override;
    void ClearRealTimeState() override;
    void OnMechanicsChanged(RealTime::Mechanical& mechanical) override;

    // Pan and tilt

    struct PanTilt {
        float Pan = 0;
        float Tilt = 0;
    };

    /// Degrees, with the limits, trim and inversions, for a value from -1 to 1 of `range`. Any thread may ask.
    float GetPanAngle(float value, float range) const;
    float GetTiltAngle(float value, float range) const;

    /// The angles that point the beam at a point of the world: for a fixed fixture the radians by which to turn all of
    /// it, and otherwise the degrees from home.
    std::optional<PanTilt> SolvePanTilt(const Vector3f& target) const;

    /// Of the ways to point a head alike, the one nearest to where it stands.
    PanTilt ChoosePanSolution(PanTilt angles) const;

    /// From -1 to 1, as `SetFeatureValue` takes them. An axis without a range gives 0.
    std::optional<PanTilt> GetNormalizedPanTilt(const Vector3f& target) const;

    /// Pans and tilts the fixture or its accessory, or else turns it, which takes the write lock. `feedback` may be
    /// null.
    void AimAt(const Vector3f& target, UniverseFeedbackBuffer* feedback, bool undoable);

    // Controls

    /// Empty for a code that has no name.
    static String GetAccessoryTypeName(AccessoryTypes type);

    RealTime::ControlResult ApplyControlValue(const FixtureControllerCommand& command, std::uint16_t dmxValue) override;
    void BuildControlSet(FixtureControlSet& set) const override;
    std::size_t GetFeatureLastIndex(Feature feature) const override;
    std::optional<Color> GetFeatureColor(Feature feature) const override;
    std::optional<float> GetMechanicalValue(Feature feature, std::size_t index) const override;

    std::optional<FeatureControl> GetFeatureControl(Feature feature, std::size_t index) const override;

    /// Moving barndoors takes the write lock, so the caller must not hold the read lock alone.
    bool SetFeatureValue(Feature feature, std::size_t index, float value, bool direct,
                         UniverseFeedbackBuffer* feedback) override;

    void ConnectVideoStream() override { m_broker.Connect(); }
    MediaStreamBroker& GetBroker() { return m_broker; }
    const MediaStreamBroker& GetBroker() const { return m_broker; }

    // In the scene and on plots

    /// Whether a plot that looks this way shows the symbol in place of the body.
    bool UsesPlotSymbol(PlotDirections direction) const;

    Plots::SymbolInformation GetSymbolInformation(PlotDirections direction) const override;
    Matrix4f GetSymbolRotation(PlotDirections direction) const override;
    Vector3f GetTailAnchor(PlotDirections direction, const Matrix4f& matrix) const override;

    Box3f GetExtent(const ExtentQuery& query) const override;
    Box3f GetBodyBounds(const Matrix4f& matrix) const override;
    void EnumerateGeometry(GeometrySink& sink) const override;
    void GetOperationFlags(OperationsMask& mask) const override;

    /// An accessory moves only with its host.
    void Transform(TransformViews view, const Matrix4f& matrix, TransformModes mode, bool undoable) override;

    void SetSelected(bool selected, bool includeAnnotation = false) override;
    void Accept(ProjectVisitor& visitor) override;
    bool AcceptChildren(ProjectVisitor& visitor) override;

    void Attach(DocumentNode* parent, bool fromUndo) override;
    void Detach(bool fromUndo) override;
    void NotifyChanged(PropertyId id, ChangeFlags flags) override;
    void OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;
    void OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;

private:
    template <std::size_t... Index>
    std::array<ImageOverlay, sizeof...(Index)> CreateImageOverlays(std::index_sequence<Index...>) {
        return {ImageOverlay{{*this, ImageOverlayIds[Index].first}, {*this, ImageOverlayIds[Index].second}}...};
    }

    class ElementForm;
    class StreamForm;
    class LiveUpdate;
    struct LiveData;

    void SetAccessory(DocumentNodeProperty<LightingFixture>& mount, std::unique_ptr<LightingFixture> accessory,
                      bool undoable);

    /// `ExternalAccessory`, unless that version does not know it.
    AccessoryTypes GetStoredExternalAccessory(FileVersion version) const;

    bool CanPanOrTilt() const { return PanRange != 0 || TiltRange != 0; }
    bool HasMirrorInFront() const { return FrontMount && FrontMount->CanPanOrTilt(); }
    LightingFixturePart* FindPart(std::int32_t index) const { return Parts.GetAt(static_cast<std::size_t>(index)); }

    /// From the part's space to that of the part that carries it. A null `axis` leaves the part unturned.
    Matrix4f GetJointTransform(const LightingFixturePart& part, const RealTime::MechanicalState::AxisState* axis) const;
    std::optional<PanTilt> SolveHead(const Vector3f& target) const;
    std::optional<PanTilt> SolveMirror(const Vector3f& target) const;
    void TurnTowards(const Vector3f& target, bool undoable);
    void PanAndTiltTowards(const Vector3f& target, UniverseFeedbackBuffer* feedback);

    void PlaceBeam(LightBeam& beam, const LightingFixtureLightSource& source) const;
    void ApplyRenderingSettings();
    void UpdateSlotFramesAngle();

    // Each brings a piece of the live data up to date with the document.
    void RenewPlacement();
    void RenewWheels();

    /// Lets the live data of an accessory and of the fixture that owns it know of each other, or forget.
    void LinkToHost(LightingFixture& host);
    void UnlinkFromHost();

    /// Has the next step redo the poses, whether the axes moved or not.
    void RequestFullUpdate();

    void ReactToOwnChange(PropertyId id);
    void ReactToAttachedChange(PropertyId id);
    void ReactToFrameChange();
    void FollowHost();
    void LeaveYoke();

    void SetDirectly(Feature feature, std::size_t index, float value);
    void SetShutter(std::size_t cell, float value, UniverseFeedbackBuffer* feedback);
    void SelectWheelSlot(std::size_t wheel, float position, UniverseFeedbackBuffer* feedback);
    void MoveBarndoors();

    MediaStreamBroker m_broker;
    std::vector<std::unique_ptr<LightBeam>> m_beams;
    const std::unique_ptr<LiveData> m_live;

    mutable std::mutex m_instanceValuesLock;
    InstanceValues m_instanceValues;
};

} // namespace Model::Base
