/*
 * Creates, copies, hashes and serializes the fixed solid of one fixture part. Both readers collect
 * a shape and perhaps a stored model and pass them to `Create`, which constructs the body and then
 * gives it either that model or the project's shared one, found by the hash of the body's
 * parameters. The constructor alone sets no model, so `Create` and `Clone` both store one before
 * they hand the body out. The origin and the connector's side are not written with the body, so a
 * reader must be given them again.
 */
#include "Model/Base/Lighting/Parts/LightingFixtureBody.h"

#include "Core/Types/Hash.h"
#include "Model/Base/Project/ProjectSerializationContext.h"

namespace Model::Base {

namespace {

struct BodyAnchors {
    Vector3f Lower;
    Vector3f Upper;
};

// These points repeat the geometry of the generated shapes, so a change to a shape's front must be
// made here too. A profile with a length of 0.6 and a width of 0.2 has its lower anchor 0.4 below
// the origin, which is where its lens tube begins.
BodyAnchors GetAnchors(const LightingFixtureBody::Shape& shape, const Vector3f& origin) {
    const float width = shape.BodyWidth;
    const float length = shape.BodyLength;
    const auto along = [&](float y) { return origin + Vector3f(0, y, 0); };

    using enum LightingFixtureBody::BodyModels;
    switch (shape.BodyModel) {
    case TaperedCylinder:
    case BarrelHead: return {along(-length / 2), origin};
    case Profile: return {along(-(length - width)), origin};
    case NosedCylinder: return {along(-0.75f * length), origin};
    // The factor 4/3 times 0.5 puts the front two thirds of the length ahead of the origin: a
    // length of 0.6 gives y = -0.4.
    case DomedHead:
    case WashHead: return {along(-(4 * length / 3) * 0.5f), origin};
    // The z term comes to minus half the length, the middle of the mirror's section. Three
    // quarters of the height down is the middle of the gap that this section leaves open below it.
    case Scanner: return {origin + Vector3f(0, -0.75f * shape.BodyHeight, -(length - width) / 2 - width / 2), origin};
    case Base:
    case Yoke:
    case HangingBox:
    case HangingCylinder:
    case OpenFrame: return {};
    // Boxes, cylinders and unknown codes are centred on the origin, so a length of 0.5 gives
    // anchors at y = -0.25 and y = 0.25.
    default: return {along(-length / 2), along(length / 2)};
    }
}

} // namespace

LightingFixtureBody::LightingFixtureBody(Project* project, bool hasStoredGeometry, const Vector3f& origin,
                                         PowerConnectorLocations powerConnectorLocation, const Shape& shape)
    : Body(project),
      HasStoredGeometry(hasStoredGeometry),
      Origin(origin),
      PowerConnectorLocation(powerConnectorLocation),
      BodyModel(shape.BodyModel),
      BodyColor(shape.BodyColor),
      BodyWidth(shape.BodyWidth),
      BodyHeight(shape.BodyHeight),
      BodyLength(shape.BodyLength),
      BodyApertureWidth(shape.BodyApertureWidth),
      LowerAnchor(GetAnchors(shape, origin).Lower),
      UpperAnchor(GetAnchors(shape, origin).Upper) {}

std::unique_ptr<LightingFixtureBody> LightingFixtureBody::Create(Project* project, Ref<StoredBodyModel> storedGeometry,
                                                                 const Vector3f& origin,
                                                                 PowerConnectorLocations powerConnectorLocation,
                                                                 const Shape& shape) {
    // The body has to exist before its model, because the hash and the shapes are both computed
    // from its fields. Whether there is stored geometry is also noted here, before the reference
    // is moved away below.
    auto body = std::make_unique<LightingFixtureBody>(project, static_cast<bool>(storedGeometry), origin,
                                                      powerConnectorLocation, shape);
    const auto addShapes = [&](BodyModelBuilder& builder) { body->AddShapes(builder); };
    body->StoredModel.Store(storedGeometry
                                ? std::move(storedGeometry)
                                : StoredBodyModel::FindOrBuild(body->GetBodyParameterHash(), project, addShapes));
    return body;
}

std::unique_ptr<LightingFixtureBody> LightingFixtureBody::Clone(Project* project) const {
    auto clone =
        std::make_unique<LightingFixtureBody>(project, HasStoredGeometry, Origin, PowerConnectorLocation, GetShape());
    // The copy takes over the existing model, rebound to the target project, instead of generating
    // it again.
    clone->StoredModel.Store(StoredBodyModel::Rebind(StoredModel.Get(), project));
    return clone;
}

// Bodies with equal hashes share one model. Each field that `AddShapes` reads must therefore be
// fed in here, or bodies that differ only in that field would be drawn alike.
std::uint32_t LightingFixtureBody::GetBodyParameterHash() const {
    std::uint32_t hash = BodyParameterHashSeed;
    const auto feed = [&hash](const auto&... words) { (Core::Types::SuperFastHashAccumulate(hash, words), ...); };
    feed(Origin.x, Origin.y, Origin.z, BodyModel, BodyColor);
    feed(Origin.x, Origin.y, Origin.z, BodyWidth, BodyHeight, BodyLength, BodyApertureWidth, PowerConnectorLocation);
    return hash;
}

std::unique_ptr<LightingFixtureBody>
LightingFixtureBody::ReadBlockTree(StreamingContext& context, const BlockTree& element, const String& name,
                                   Project* project, const Vector3f& origin,
                                   PowerConnectorLocations powerConnectorLocation) {
    if (element.Name() != name)
        return nullptr;

    Shape shape;
    element.Get(context, "BodyModel", shape.BodyModel);
    element.Get(context, "BodyColor", shape.BodyColor);
    element.Get(context, "BodyWidth", shape.BodyWidth);
    element.Get(context, "BodyHeight", shape.BodyHeight);
    element.Get(context, "BodyLength", shape.BodyLength);
    element.Get(context, "BodyApertureWidth", shape.BodyApertureWidth);
    auto geometry = StoredBodyModel::ReadBlockTree(context, element, project, "BodyGeometry", "BodyGeometryHash");
    // One check after all the reads is enough, and it keeps a half-read shape from generating a
    // model. Empty geometry is no error: it makes `Create` generate the model.
    return context.HasError() ? nullptr : Create(project, std::move(geometry), origin, powerConnectorLocation, shape);
}

BlockTree* LightingFixtureBody::WriteBlockTree(ProjectSerializationContext& context, const String& name,
                                               BlockTree& parent) const {
    BlockTree& element = parent.AddChild(name);
    element.Put(context, "BodyModel", BodyModel);
    element.Put(context, "BodyColor", BodyColor);
    element.Put(context, "BodyWidth", BodyWidth);
    element.Put(context, "BodyHeight", BodyHeight);
    element.Put(context, "BodyLength", BodyLength);
    element.Put(context, "BodyApertureWidth", BodyApertureWidth);
    // A generated model is left out because the sizes above are enough to build it again.
    if (HasStoredGeometry)
        StoredBodyModel::WriteBlockTree(*StoredModel.Get(), context, element, "BodyGeometry", "BodyGeometryHash");
    return UnlessFailed(element, context);
}

std::unique_ptr<LightingFixtureBody> LightingFixtureBody::ReadStream(StreamingContext& context, StreamReader& reader,
                                                                     Project* project, const Vector3f& origin,
                                                                     PowerConnectorLocations powerConnectorLocation) {
    Shape shape;
    // The stream has no names, so these reads must keep the order of `WriteStream`. The flag that
    // follows the sizes tells whether a model comes next.
    reader.ReadFields(shape.BodyModel, shape.BodyColor, shape.BodyWidth, shape.BodyHeight, shape.BodyLength,
                      shape.BodyApertureWidth);
    Ref<StoredBodyModel> geometry;
    if (reader.Read<bool>())
        geometry = StoredBodyModel::ReadStream(context, reader, project);
    return context.Failed(reader) ? nullptr
                                  : Create(project, std::move(geometry), origin, powerConnectorLocation, shape);
}

void LightingFixtureBody::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    writer.WriteFields(BodyModel, BodyColor, BodyWidth, BodyHeight, BodyLength, BodyApertureWidth, HasStoredGeometry);
    if (HasStoredGeometry)
        StoredBodyModel::WriteStream(*StoredModel.Get(), context, writer);
}

} // namespace Model::Base
