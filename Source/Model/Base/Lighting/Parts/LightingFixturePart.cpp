/*
 * Creates, copies and serializes one rigid part of a fixture, which is a body plus the joint that
 * hangs it on its host. The joint is the unit that passes between the fields, the copies and the
 * stream, while the block tree stores its values under names. Both readers need the joint before
 * the body, because the axis origin is also the body's origin and the body does not store it. The
 * transforms are left out of all this and start afresh in each new part.
 */
#include "Model/Base/Lighting/Parts/LightingFixturePart.h"

#include "Core/Log.h"
#include "Model/Base/Lighting/LightingFixtureDescription.h"
#include "Model/Base/Project/ProjectSerializationContext.h"

namespace Model::Base {

namespace {

constexpr const char* PartElementName = "FixturePart";

// Three 4-byte integers, two vectors of 12 bytes and two floats make 44. The check catches a field
// that is added or resized but not two that are swapped, which would change the stream's layout
// just as much.
static_assert(sizeof(LightingFixturePart::Joint) == 44, "A stream holds a joint as it lies in memory.");

/// The index sizes the fixture's mechanics.
void CheckAxisIndex(StreamingContext& context, const LightingFixturePart::Joint& joint) {
    // Index 0 passes, as it means that no axis drives the part. The error does not stop the read
    // at once: the reader goes on to the body and gives null there.
    if (joint.HostAxisIndex > std::int32_t{LightingFixtureDescription::MaximumIndex}) {
        Log::Error("A fixture's part turns on axis {0}, which no command can address", joint.HostAxisIndex);
        context.SetError();
    }
}

} // namespace

LightingFixturePart::LightingFixturePart(Project* project, std::unique_ptr<LightingFixtureBody> body,
                                         const Joint& joint)
    : ProjectItem(project, Kind),
      Body(*this, BodyId, std::move(body)),
      HostPartIndex(joint.HostPartIndex),
      HostAxis(joint.HostAxis),
      HostAxisIndex(joint.HostAxisIndex),
      HostAxisOrigin(joint.HostAxisOrigin),
      HostAxisDirection(joint.HostAxisDirection),
      HostAxisRange(joint.HostAxisRange),
      HostAxisMinTime(joint.HostAxisMinTime) {}

LightingFixturePart::Joint LightingFixturePart::GetJoint() const {
    // The values must follow the order in which `Joint` declares its fields. A swap of the two
    // vectors or of the two last floats would still compile, and would spoil both copies and
    // streams.
    return {HostPartIndex, HostAxis, HostAxisIndex, HostAxisOrigin, HostAxisDirection, HostAxisRange, HostAxisMinTime};
}

std::unique_ptr<LightingFixturePart> LightingFixturePart::Clone(Project* project) const {
    // The host index is copied as a plain number, so it names the right part only if the copied
    // parts keep their order in the new fixture's list.
    return std::make_unique<LightingFixturePart>(project, Body->Clone(project), GetJoint());
}

std::unique_ptr<LightingFixturePart>
LightingFixturePart::ReadBlockTree(StreamingContext& context, const BlockTree& element, Project* project,
                                   LightingFixtureBody::PowerConnectorLocations connector) {
    if (element.Name() != PartElementName)
        return nullptr;

    Joint joint;
    element.Get(context, "HostPartIndex", joint.HostPartIndex);
    element.Get(context, "HostAxis", joint.HostAxis);
    element.Get(context, "HostAxisIndex", joint.HostAxisIndex);
    element.Get(context, "HostAxisOrigin", joint.HostAxisOrigin);
    element.Get(context, "HostAxisDirection", joint.HostAxisDirection);
    element.Get(context, "HostAxisRange", joint.HostAxisRange);
    element.Get(context, "HostAxisMinTime", joint.HostAxisMinTime);
    CheckAxisIndex(context, joint);

    const BlockTree* bodyElement = element.FindChild("Body");
    if (!bodyElement) {
        Log::Error("A fixture's part has no body");
        context.SetError();
        return nullptr;
    }
    // The body's reader gives null if the context has any error, so this also rejects a part whose
    // axis index failed the check above.
    auto body =
        LightingFixtureBody::ReadBlockTree(context, *bodyElement, "Body", project, joint.HostAxisOrigin, connector);
    return body ? std::make_unique<LightingFixturePart>(project, std::move(body), joint) : nullptr;
}

BlockTree* LightingFixturePart::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    // The body's origin is saved only as `HostAxisOrigin` here, so that entry is needed even for a
    // part that does not turn.
    BlockTree& element = parent.AddChild(PartElementName);
    Body->WriteBlockTree(context, "Body", element);
    element.Put(context, "HostPartIndex", HostPartIndex);
    element.Put(context, "HostAxis", HostAxis);
    element.Put(context, "HostAxisIndex", HostAxisIndex);
    element.Put(context, "HostAxisOrigin", HostAxisOrigin);
    element.Put(context, "HostAxisDirection", HostAxisDirection);
    element.Put(context, "HostAxisRange", HostAxisRange);
    element.Put(context, "HostAxisMinTime", HostAxisMinTime);
    return UnlessFailed(element, context);
}

std::unique_ptr<LightingFixturePart>
LightingFixturePart::ReadStream(StreamingContext& context, StreamReader& reader, Project* project,
                                LightingFixtureBody::PowerConnectorLocations connector) {
    const auto joint = reader.Read<Joint>();
    CheckAxisIndex(context, joint);
    auto body = LightingFixtureBody::ReadStream(context, reader, project, joint.HostAxisOrigin, connector);
    return body ? std::make_unique<LightingFixturePart>(project, std::move(body), joint) : nullptr;
}

void LightingFixturePart::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    // The joint goes first because `ReadStream` needs its axis origin to create the body.
    writer.Write(GetJoint());
    Body->WriteStream(context, writer);
}

} // namespace Model::Base
