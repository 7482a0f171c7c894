/*
 * Keeps a box of haze in step with its size properties, the extents of the scene and the levels of
 * its patch. While the object is attached, a new size arrives in NotifyChanged, which rebuilds the
 * body. Before that nothing rebuilds it, so Create, Clone and ReadStream call BuildBody themselves
 * once the size is known. With AutoSize set, a change of the scene leads to FitToProjectExtents.
 * Changed levels request a live update, and UpdateFromLevels turns them into density and
 * variation.
 */
#include "Model/Base/Scene/Effects/Smoke.h"

#include "Core/Types/Hash.h"
#include "Model/Base/Bodies/Body.h"
#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Document/CopyProperties.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"

namespace Model::Base {

namespace {

constexpr FileVersion FirstWithEdgeSoftness = 230000022;
constexpr float EdgeSoftnessOfOldFiles = 0.3f;

constexpr std::uint32_t SmokeModelSeed = 0x612E716D;

// Each value takes two channels, coarse and then fine: density has 0 and 1, variation 2 and 3. The
// names below must keep this order.
constexpr std::size_t DensityChannel = 0;
constexpr std::size_t VariationChannel = 2;
constexpr const char* SmokeChannelNames[] = {"Density Coarse", "Density Fine", "Variation Coarse", "Variation Fine"};

// Metres.
constexpr float SmokeBeside = 4;
constexpr float SmokeBelow = 5;
constexpr float SmokeAbove = 10;
constexpr float SmallestFittedSide = 1;
constexpr float LargestFittedSide = 1000;
constexpr float SmokeCellSize = 4;

/// Cells of 4 m, or of 40 m in a box that would have too many.
std::array<std::uint32_t, 3> CountSmokeCells(const Vector3f& size) {
    constexpr std::uint32_t MostCells = 100;
    constexpr std::uint32_t Coarsening = 10;

    std::array<std::uint32_t, 3> counts{};
    for (std::size_t axis = 0; axis < counts.size(); ++axis) {
        // A side that is infinite or not a number counts as one cell. The clamp keeps the
        // conversion to an integer in range, and its top of 1000 makes sure that no more than 100
        // cells are left after coarsening.
        const float cells = std::isfinite(size[axis]) ? size[axis] / SmokeCellSize : 1;
        counts[axis] = static_cast<std::uint32_t>(std::clamp<float>(cells, 1, MostCells * Coarsening));
    }
    // One long side coarsens all three, so that the cells stay alike. A box of 1000 by 10 by 10 m
    // starts with 250, 2 and 2 cells and ends with 25, 1 and 1, as no side may drop to zero.
    if (std::ranges::max(counts) > MostCells) {
        for (std::uint32_t& count : counts)
            count = std::max(count / Coarsening, 1u);
    }
    return counts;
}

// Builds the six faces as three pairs. In each call the cell counts come in the opposite order to
// the two edges, so the count for the second edge stands first.
void AddSmokeBox(BodyModelBuilder& builder, const Vector3f& size) {
    const auto [alongX, alongY, alongZ] = CountSmokeCells(size);
    const Vector3f half = size / 2;
    for (const float z : {half.z, -half.z})
        builder.AddGrid({-half.x, -half.y, z}, {0, size.y, 0}, {size.x, 0, 0}, alongX, alongY);
    for (const float y : {half.y, -half.y})
        builder.AddGrid({-half.x, y, half.z}, {0, 0, -size.z}, {size.x, 0, 0}, alongX, alongZ);
    for (const float x : {-half.x, half.x})
        builder.AddGrid({x, -half.y, -half.z}, {0, size.y, 0}, {0, 0, size.z}, alongZ, alongY);
}

/// The world bounds of what the haze is to surround. Without anything, its corners are at the origin.
Box3f GetProjectExtents(const Project& project) {
    Box3f bounds;
    const ExtentQuery query{.Direction = PlotDirections::Perspective, .LabelOption = 1};
    FunctionVisitor<Object> visitor(
        [&](const Object& object) {
            // Auxiliary objects do not count. If the haze itself did, each fit would add its
            // margins to the last one.
            if (!object.IsAuxiliary())
                bounds.Merge(object.GetExtent(query));
        },
        ProjectVisitor::FilterModes::NotMarked, ProjectVisitor::Scopes::Objects);
    project.Accept(visitor);
    return bounds;
}

} // namespace

Smoke::Smoke(Project* project)
    : Object(ObjectKinds::Smoke, PlotAdjustable::No, project, Kind),
      Body(*this, BodyId, std::make_unique<Base::Body>(project)),
      m_projectReference(*this, ProjectId, project) {}

std::unique_ptr<Smoke> Smoke::Create(Project* project) {
    auto smoke = std::make_unique<Smoke>(project);
    smoke->BuildBody();
    return smoke;
}

std::unique_ptr<Selectable> Smoke::Clone(Project* project) const {
    auto clone = CloneAs<Smoke>(project);
    CopyProperties(*clone, *this, &Smoke::AutoSize, &Smoke::Width, &Smoke::Height, &Smoke::Depth, &Smoke::Density,
                   &Smoke::Variation);
    clone->BuildBody();
    return clone;
}

void Smoke::FitToProjectExtents(bool undoable) {
    if (!GetProject())
        return;
    const WriteGuard guard(GetDocument());
    const Box3f scene = GetProjectExtents(*GetProject());
    // The margins above and below differ, so the centre moves up by half the difference, 2.5 m. A
    // scene from 0 to 6 m high gives a box 21 m high around 5.5 m, which spans -5 to 16 m.
    const Vector3f center = scene.GetCenter() + Vector3f(0, (SmokeAbove - SmokeBelow) / 2, 0);
    const Vector3f size = scene.GetSize() + Vector3f(2 * SmokeBeside, SmokeAbove + SmokeBelow, 2 * SmokeBeside);
    // The order of the arguments matters for a side that is not a number: the comparison in min
    // fails, and the side becomes 1000 m.
    const auto limited = [](float side) { return std::max(SmallestFittedSide, std::min(LargestFittedSide, side)); };

    Transformation.Set(Matrix4f::Translation(center), undoable);
    Width.Set(limited(size.x), undoable);
    Height.Set(limited(size.y), undoable);
    Depth.Set(limited(size.z), undoable);
}

void Smoke::BuildBody() {
    const Vector3f size = GetSize();
    // The key depends on the seed and the size alone, so boxes of equal size share a key and
    // FindOrBuild can reuse a model. Anything else that shapes the box would have to go into the
    // key as well.
    std::uint32_t key = SmokeModelSeed;
    Core::Types::HashVector3f(key, size);
    Body->StoredModel.Set(
        StoredBodyModel::FindOrBuild(key, GetProject(), [&](BodyModelBuilder& builder) { AddSmokeBox(builder, size); }),
        WithoutUndo);
}

void Smoke::UpdateFromLevels() {
    const WriteGuard guard(GetDocument());
    if (!DMXPatch.IsPatched())
        return;
    const auto change = m_lastLevels.Take(DMXPatch);
    const auto apply = [&](DocumentProperty<float>& property, std::size_t channel) {
        // A change of either the coarse or the fine channel sets the value anew from both. The
        // word runs from 0 to 65535, so 32768 gives about 0.5 and full level exactly 1. Console
        // input leaves no undo steps.
        if (change.Touches(channel, 2))
            property.Set(change.GetWord(channel) / 65535.0f, WithoutUndo);
    };
    apply(Variation, VariationChannel);
    apply(Density, DensityChannel);
}

String Smoke::GetChannelName(std::uint16_t index) const {
    return index < ChannelCount ? String::FromLatin1(SmokeChannelNames[index]) : String::Empty;
}

void Smoke::GetOperationFlags(OperationsMask& mask) const {
    Object::GetOperationFlags(mask);
    // The next fit would overwrite a drag, move or rotation. A clone would take over AutoSize too,
    // and fit itself to the same space.
    if (AutoSize.Get())
        mask.Block(EditOperations::Drag, EditOperations::Move, EditOperations::Rotate, EditOperations::Clone);
}

Box3f Smoke::GetExtent(const ExtentQuery& query) const {
    return Body->GetTransformedBounds(Transformation.Get() * query.Matrix);
}

void Smoke::Accept(ProjectVisitor& visitor) {
    if (visitor.Matches(*this))
        visitor.Visit(*this);
}

void Smoke::Attach(DocumentNode* parent, bool fromUndo) {
    // The base class is attached first and detached last, with the universe link made and released
    // in between. The levels are then applied at once, without waiting for the next change.
    Object::Attach(parent, fromUndo);
    UpdateUniverse(DMXPatch.Universe.Get(), {.FromUndo = fromUndo});
    UpdateFromLevels();
}

void Smoke::Detach(bool fromUndo) {
    UpdateUniverse(nullptr, {.FromUndo = fromUndo});
    Object::Detach(fromUndo);
}

void Smoke::NotifyChanged(PropertyId id, ChangeFlags flags) {
    const bool isSize = id == WidthId || id == HeightId || id == DepthId;
    if (IsAttached()) {
        // Switching AutoSize on fits the box as part of the user's edit, with undo. During an undo
        // or redo the fit is skipped, because the recorded place and size are restored by
        // themselves.
        if (id == AutoSizeId && AutoSize.Get() && !flags.FromUndo) {
            FitToProjectExtents(WithUndo);
        } else if (isSize) {
            // The body is rebuilt before the base class hears of the change, so that whatever
            // responds finds the new box.
            BuildBody();
        } else if (id == DMXPatchId) {
            UpdateUniverse(DMXPatch.Universe.Get(), flags);
            UpdateFromLevels();
        }
    }
    Object::NotifyChanged(id, flags);
    // This second notice goes through this method again, but is neither a size nor AutoSize, so it
    // ends there.
    if (IsAttached() && (isSize || id == AutoSizeId))
        NotifyChanged(AppearanceChangedId, flags);
}

void Smoke::OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    Object::OnReferencedNodeChanged(node, id, flags);
    if (!IsAttached())
        return;
    // Levels are not applied here. The request leads to ApplyLiveInput and so to UpdateFromLevels,
    // which takes the write lock.
    if (Universe::IsLevelChange(id) && m_lastLevels.HasNews(DMXPatch))
        RequestLiveUpdate();
    else if (id == Project::SceneChangedId && AutoSize.Get())
        FitToProjectExtents(WithoutUndo);
}

std::unique_ptr<Smoke> Smoke::ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                         Project* project) {
    auto smoke = std::make_unique<Smoke>(project);
    smoke->ReadObjectPart(context, reader);
    LoadAll(reader, smoke->AutoSize, smoke->Width, smoke->Height, smoke->Depth, smoke->Density, smoke->Variation);
    // The value for old files is stored first, and replaced only if the file is new enough to hold
    // its own. Without this, old files would get the present default of 0.5 and look different.
    smoke->EdgeSoftness.Store(EdgeSoftnessOfOldFiles);
    smoke->EdgeSoftness.LoadSince(FirstWithEdgeSoftness, context, reader);
    smoke->DMXPatch.ReadBinary(context, reader);
    if (context.Failed(reader))
        return nullptr;
    smoke->BuildBody();
    return smoke;
}

void Smoke::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    WriteStreamHeader(writer);
    WriteObjectPart(context, writer);
    SaveAll(writer, AutoSize, Width, Height, Depth, Density, Variation);
    EdgeSoftness.SaveSince(FirstWithEdgeSoftness, context, writer);
    DMXPatch.WriteBinary(context, writer);
}

} // namespace Model::Base
