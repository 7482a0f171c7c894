#pragma once

#include "Model/Base/Document/LiveMatrixProperty.h"
#include "Model/Base/Lighting/Parts/LightingFixtureBody.h"

namespace Model::Base {

/// One rigid part of a lighting fixture, such as its base, yoke or head, and the axis on which it turns in the part
/// that carries it. The plain fields never change, so any thread may read them.
class LightingFixturePart final : public ProjectItem {
public:
    enum class HostAxes : std::int32_t { None = 0, Pan = 1, Tilt = 2, Pitch = 3 };

    static constexpr std::int32_t NoHostPart = -1;

    /// How a part hangs on another. `{}` is a root.
    struct Joint {
        std::int32_t HostPartIndex = NoHostPart; ///< In the fixture's list of parts. It may name none.
        HostAxes HostAxis = HostAxes::None;
        std::int32_t HostAxisIndex = 0; ///< The mechanical axis that drives it, from 1; 0 for none.
        Vector3f HostAxisOrigin{};      ///< A point of the axis, in the host part's space. It is the body's origin too.
        Vector3f HostAxisDirection{};   ///< Of length 1.
        float HostAxisRange = 0;        ///< The full travel in degrees.
        float HostAxisMinTime = 0;      ///< The seconds that the full travel takes at top speed.
    };

    static constexpr NodeKind Kind = 0x410000;
    static constexpr PropertyId BodyId = 0x410001;
    static constexpr PropertyId MountTransformId = 0x410002;
    static constexpr PropertyId RestTransformId = 0x410003;
    static constexpr PropertyId LiveTransformId = 0x410004;
    static constexpr PropertyId SynchronizedTransformId = 0x410005;

    LightingFixturePart(Project* project, std::unique_ptr<LightingFixtureBody> body, const Joint& joint);

    DocumentNodeProperty<LightingFixtureBody> Body; ///< Never empty.

    // From the part's space to the fixture's. None of them is stored.

    /// Places the part of an accessory on its host, for the bounds.
    DocumentProperty<Matrix4f> MountTransform{*this, MountTransformId};

    /// With every axis at its centre.
    DocumentProperty<Matrix4f> RestTransform{*this, RestTransformId};

    /// Where the mechanical thread last put the part.
    LiveMatrixProperty LiveTransform{*this, LiveTransformId};

    /// The renderer's copy of `LiveTransform`, taken once a frame.
    LiveMatrixProperty SynchronizedTransform{*this, SynchronizedTransformId};

    const std::int32_t HostPartIndex;
    const HostAxes HostAxis;
    const std::int32_t HostAxisIndex;
    const Vector3f HostAxisOrigin;
    const Vector3f HostAxisDirection;
    const float HostAxisRange;
    const float HostAxisMinTime;

    Joint GetJoint() const;
    bool IsRoot() const { return HostPartIndex == NoHostPart; }

    /// The copy's transforms are the identity.
    std::unique_ptr<LightingFixturePart> Clone(Project* project) const;

    /// Both give null after an error, and the first also for an element of another name.
    static std::unique_ptr<LightingFixturePart> ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                              Project* project,
                                                              LightingFixtureBody::PowerConnectorLocations connector);
    static std::unique_ptr<LightingFixturePart> ReadStream(StreamingContext& context, StreamReader& reader,
                                                           Project* project,
                                                           LightingFixtureBody::PowerConnectorLocations connector);

    BlockTree* WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const;
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const;
};

} // namespace Model::Base
