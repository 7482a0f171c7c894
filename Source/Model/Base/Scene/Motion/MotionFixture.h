#pragma once

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Scene/Brokers/MotionConstructBroker.h"

#include <mutex>

namespace Model::Base {

/// Stage machinery, or a tracked thing, that carries the objects which refer to it. It does not move itself: it works
/// out a motion matrix for them. Live threads only leave their latest input, and the project's update thread applies
/// it.
class MotionFixture final : public Fixture, private MotionConstructBrokerHandler {
public:
    /// A fixture of any other type never moves.
    enum class Types : std::int32_t {
        Linear = 0,    ///< Travels along its own axes, by three generic channels.
        Rotation = 1,  ///< Turns about its own y axis, by pan.
        Construct = 2, ///< Follows a motion construct.
    };

    static constexpr NodeKind Kind = CarrierKind;
    static constexpr PropertyId MotionConstructId = 0x3C0001;
    static constexpr PropertyId XRangeId = 0x3C0002;
    static constexpr PropertyId YRangeId = 0x3C0003;
    static constexpr PropertyId ZRangeId = 0x3C0004;
    static constexpr PropertyId XOriginId = 0x3C0005;
    static constexpr PropertyId YOriginId = 0x3C0006;
    static constexpr PropertyId ZOriginId = 0x3C0007;
    static constexpr PropertyId AlphaRangeId = 0x3C0008;
    static constexpr PropertyId AlphaOriginId = 0x3C0009;
    static constexpr PropertyId MotionMatrixId = CarrierMotionId;

    explicit MotionFixture(Project* project, Types type = Types::Linear);
    ~MotionFixture() override;

    DocumentProperty<MotionConstructBinding> MotionConstruct{*this, MotionConstructId};

    // The whole travel, in metres. A negative one runs the other way.
    DocumentProperty<float> XRange{*this, XRangeId, 1};
    DocumentProperty<float> YRange{*this, YRangeId, 1};
    DocumentProperty<float> ZRange{*this, ZRangeId, 1};

    // Metres that are taken off a construct's position.
    DocumentProperty<float> XOrigin{*this, XOriginId};
    DocumentProperty<float> YOrigin{*this, YOriginId};
    DocumentProperty<float> ZOrigin{*this, ZOriginId};

    // The whole turn and where it starts, in degrees.
    DocumentProperty<float> AlphaRange{*this, AlphaRangeId, 360};
    DocumentProperty<float> AlphaOrigin{*this, AlphaOriginId};

    /// How the load is moved. Not stored.
    DocumentProperty<Matrix4f> MotionMatrix{*this, MotionMatrixId};

    Types GetType() const { return m_type; }
    Vector3f GetRange() const { return {XRange.Get(), YRange.Get(), ZRange.Get()}; }
    Vector3f GetOrigin() const { return {XOrigin.Get(), YOrigin.Get(), ZOrigin.Get()}; }

    /// Whether an object of the project refers to the fixture.
    bool CarriesObjects() const { return HasAttachedReferrers(); }
    Matrix4f GetCarrierMotion() const override { return MotionMatrix.Get(); }

    /// Works out the motion from the latest input and the present placement. Needs the write lock.
    void UpdateMotionMatrix();

    void ResetMechanicalState() override;
    void BuildControlSet(FixtureControlSet& set) const override;

    /// Where the travel or the turn is now, in metres or degrees.
    std::optional<float> GetMechanicalValue(Feature feature, std::size_t index) const override;
    bool SetFeatureValue(Feature feature, std::size_t index, float value, bool direct,
                         UniverseFeedbackBuffer* feedback) override;

    std::unique_ptr<Selectable> Clone(Project* project) const override;

    /// Keeps its own type.
    void CopyInstanceFrom(const Object& source, bool takeIdentity) override;
    void GetOperationFlags(OperationsMask& mask) const override;
    Box3f GetExtent(const ExtentQuery& query) const override;
    void Accept(ProjectVisitor& visitor) override;

    void Attach(DocumentNode* parent, bool fromUndo) override;
    void Detach(bool fromUndo) override;
    void NotifyChanged(PropertyId id, ChangeFlags flags) override;

    static std::unique_ptr<MotionFixture> ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                                     Project* project);
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const override;

    /// Null without an error for an element of another class.
    static std::unique_ptr<MotionFixture> ReadBlockTree(ProjectDeserializationContext& context,
                                                        const BlockTree& element, Project* project);
    bool WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const override;

private:
    /// What the mechanics contribute. A type uses one of the two, and leaves the other 0.
    struct Drive {
        Vector3f Travel; ///< Shares of the three ranges.
        float Turn = 0;  ///< From -1 to 1 of the range.

        bool operator==(const Drive&) const = default;
    };

    struct Pose {
        Matrix4f Transformation;
        bool IsAbsolute = false;
    };

    void OnMechanicsChanged(RealTime::Mechanical& mechanical) override;
    void HandleMotionConstructChanged(MotionConstructBroker& broker, const Matrix4f& pose, bool isAbsolute) override;
    void HandleMotionConstructLost(MotionConstructBroker& broker) override;
    void ApplyLiveInput() override { UpdateMotionMatrix(); }

    void SetPose(const std::optional<Pose>& pose);
    Matrix4f GetMotion(const Drive& drive, const std::optional<Pose>& pose) const;
    void ApplyMechanicalParameters();
    void CopySettingsFrom(const MotionFixture& source);

    const Types m_type;
    RealTime::MechanicalState m_snapshot; ///< The mechanical thread's own.

    std::mutex m_liveLock;        ///< A leaf, for the two that follow.
    std::optional<Drive> m_drive; ///< None before the first step.
    std::optional<Pose> m_pose;   ///< None before the first, and once the construct is lost.

    MotionConstructBroker m_broker{*this}; ///< Last, so that its calls have ended before the rest goes.
};

} // namespace Model::Base
