#pragma once

#include "Core/Types/Color.h"
#include "Model/Base/Project/PatchLevelMemory.h"
#include "Model/Base/Project/UniversePatchable.h"
#include "Model/Base/Scene/Cameras/CameraFrame.h"
#include "Model/Base/Scene/Objects/Object.h"

#include <atomic>
#include <vector>

namespace Model::Base {

class Body;
class CameraHandler;

/// The viewpoint of a view, with the settings of its picture. Its transformation is the eye of a `CameraFrame`. Once it
/// is patched, a console can move it, set its light, and pick a layer set and a scene.
class Camera final : public Object, public UniversePatchable {
public:
    enum class AspectRatios : std::int32_t { ViewControlled = 0, FourToThree = 1, SixteenToNine = 2 };

    /// `Extended` adds the channels of the layer set and the scene.
    enum class PatchModes : std::int32_t { Standard = 0, Extended = 1 };

    /// One step of the position channels.
    enum class PatchPrecisions : std::int32_t { Centimeters = 0, Decimeters = 1 };

    // Some properties share an id.
    static constexpr NodeKind Kind = 0x10000;
    static constexpr PropertyId VerticalFieldOfViewId = 0x10001;
    static constexpr PropertyId AspectRatioId = 0x10002;
    static constexpr PropertyId ClampToSRgbId = 0x10003;
    static constexpr PropertyId WhiteBalanceId = 0x10004;
    static constexpr PropertyId HueClampId = 0x10005;
    static constexpr PropertyId BloomAmountId = 0x10006;
    static constexpr PropertyId LaserFlickerEffectId = 0x10007;
    static constexpr PropertyId AutomaticExposureId = 0x10008;
    static constexpr PropertyId ExposureId = 0x10009;
    static constexpr PropertyId AmbientLightingId = 0x1000A;
    static constexpr PropertyId AmbientLightingColorId = 0x1000A;
    static constexpr PropertyId FillLightingAdjustmentId = 0x1000A;
    static constexpr PropertyId FillLightingId = 0x1000B;
    static constexpr PropertyId DMXPatchId = 0x1000C;
    static constexpr PropertyId PatchModeId = 0x1000D;
    static constexpr PropertyId PatchPrecisionId = 0x1000E;
    static constexpr PropertyId BodyId = 0x1000E;

    // Metres.
    static constexpr float MinimumFocalDistance = 0.1f;
    static constexpr float MaximumFocalDistance = 2000;

    static constexpr float DefaultBloomAmount = 0.1f;

    explicit Camera(Project* project);

    static std::unique_ptr<Camera> Create(Project* project);

    /// What other views show of the camera.
    DocumentNodeProperty<Base::Body> Body;

    DocumentProperty<float> VerticalFieldOfView{*this, VerticalFieldOfViewId, 45}; ///< Degrees.
    DocumentProperty<AspectRatios> AspectRatio{*this, AspectRatioId};
    DocumentProperty<bool> ClampToSRgb{*this, ClampToSRgbId};
    DocumentProperty<float> WhiteBalance{*this, WhiteBalanceId, 6500}; ///< Kelvins.
    DocumentProperty<float> HueClamp{*this, HueClampId, 0.25f};
    DocumentProperty<float> BloomAmount{*this, BloomAmountId, DefaultBloomAmount};
    DocumentProperty<bool> LaserFlickerEffect{*this, LaserFlickerEffectId, true};
    DocumentProperty<bool> AutomaticExposure{*this, AutomaticExposureId, true};
    DocumentProperty<float> Exposure_v2{*this, ExposureId}; ///< The adjustment, in stops.
    DocumentProperty<float> AmbientLighting{*this, AmbientLightingId};
    DocumentProperty<Color> AmbientLightingColor{*this, AmbientLightingColorId, {255, 255, 255}};
    DocumentProperty<bool> FillLighting{*this, FillLightingId, true};
    DocumentProperty<float> FillLightingAdjustment{*this, FillLightingAdjustmentId, 1};

    UniversePatchProperty DMXPatch{*this, DMXPatchId, GetProject()};
    DocumentProperty<PatchModes> PatchMode{*this, PatchModeId};
    DocumentProperty<PatchPrecisions> PatchPrecision{*this, PatchPrecisionId};

    /// That of the camera's view. It is not stored.
    const String& GetName() const { return m_name; }
    void SetName(const String& name) { m_name = name; }

    /// What a renderer takes for `AspectRatios::ViewControlled`.
    float GetViewAspect() const { return m_viewAspect; }
    void SetViewAspect(float aspect) { m_viewAspect = aspect; }

    /// The handler must outlive the camera's time in the project. False for null.
    bool AddHandler(CameraHandler* handler);

    // Navigation. None of it records undo.

    /// Stored, but no property: changing it is not announced.
    float GetFocalDistance() const { return m_focalDistance; }
    void SetFocalDistance(float distance) { m_focalDistance = distance; }

    CameraFrame GetFrame() const { return {Transformation.Get(), GetFocalDistance()}; }
    void SetFrame(const CameraFrame& frame);

    Vector3f GetFocusPoint() const { return GetFrame().GetFocusPoint(); }
    Vector3f GetUpDirection() const { return Transformation.Get().GetAxis(1); }
    Matrix4f GetViewMatrix() const;

    // These three do nothing when the distance, or the focal distance plus `delta`, is out of range. A positive `delta`
    // moves the eye backwards: `Dolly` leaves the focus point where it is, and `MoveAlongView` takes it along.

    void SetOrbit(const Matrix4f& rotation, const Vector3f& focusPoint, float distance);
    void Dolly(float delta);
    void MoveAlongView(float delta);

    void ViewFromTop();
    void ViewFromFront();
    void ViewFromSide();

    // DMX

    /// Acts on the channels that have changed since the last call. It takes the write lock.
    void ApplyDmxLevels();

    Uuid GetPatchedIdentifier() const override { return GetIdentifier(); }
    UniversePatchProperty& GetPatch() override { return DMXPatch; }
    String GetManufacturerName() const override { return "Lumaret"; }
    String GetModelName() const override { return "Camera"; }
    std::uint16_t GetChannelCount() const override;
    String GetChannelName(std::uint16_t index) const override;

    void Patch(std::uint16_t channel, Universe* universe, std::uint16_t address, bool undoable) override;
    void Unpatch(bool undoable) override;

    /// Leaves out the patch, the fill lighting and the ambient colour.
    void CopyPropertiesFrom(const Object& source) override;
    void GetOperationFlags(OperationsMask& mask) const override;
    Box3f GetExtent(const ExtentQuery& query) const override;
    void Accept(ProjectVisitor& visitor) override;

    void Attach(DocumentNode* parent, bool fromUndo) override;
    void Detach(bool fromUndo) override;
    void NotifyChanged(PropertyId id, ChangeFlags flags) override;
    void OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;

    /// Reads what follows the two kind codes.
    static std::unique_ptr<Camera> ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                              Project* project);

    /// Reads a whole selectable, as a view stores its camera. Anything but a camera is an error.
    static std::unique_ptr<Camera> ReadSelectable(ProjectDeserializationContext& context, StreamReader& reader,
                                                  Project* project);
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const override;

    /// Null without an error for an element of another class.
    static std::unique_ptr<Camera> ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& element,
                                                 Project* project);
    bool WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const override;

private:
    static constexpr std::size_t ExtendedChannelCount = 18;
    using LevelMemory = PatchLevelMemory<ExtendedChannelCount>;

    void ApplyLiveInput() override { ApplyDmxLevels(); }
    void ApplyPlacement(const LevelMemory::Change& change);
    void ApplySelections(const LevelMemory::Change& change);

    void BuildBodyModel();
    void TakeView(void (CameraFrame::*setView)());

    std::vector<CameraHandler*> m_cameraHandlers;
    String m_name = String::Empty;
    std::atomic<float> m_focalDistance = CameraFrame().FocalDistance;
    std::atomic<float> m_viewAspect = 1;
    LevelMemory m_lastLevels;
};

} // namespace Model::Base
