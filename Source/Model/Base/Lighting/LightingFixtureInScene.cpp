/*
 * Tells an editor what it can do with a fixture in the scene, then moves, measures, selects and
 * walks it. The operations mask passes through the base class, the frame operations and the
 * template operations in turn, each adding to what the mask already holds. A front mount or yoke
 * belongs to its host: the host moves it and walks to it, and a hosted fixture does not move by
 * itself. Sizes come from the plot symbol or from the merged bounds of the parts.
 */
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Lighting/FixtureAnnotation.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"

namespace Model::Base {

namespace {

// Dropping needs only the slot, while removing also needs something in it, so a fixture without a
// frame list is offered no removal.
void AddFrameOperations(const LightingFixture& fixture, OperationsMask& mask) {
    const FrameList* slot = fixture.SlotFrames.Get();
    if (fixture.HasFilterSlot) {
        mask.Support(EditOperations::DropFilter);
        if (slot && slot->Frames.AnyOf([](const FrameList::Frame& frame) { return frame.Filter.IsSet(); }))
            mask.Support(EditOperations::RemoveFilters);
    }
    if (fixture.HasGoboSlot) {
        mask.Support(EditOperations::DropGobo);
        if (slot && slot->HasGobo())
            mask.Support(EditOperations::RemoveGobos);
    }

    // Dereferences the mask's frame list, so it may run only after the null check below has
    // passed.
    const auto takesTheList = [&](const LightingFixtureWheel& wheel) {
        return wheel.FrameList && wheel.FrameList->OriginalIdentifier == mask.FrameList->OriginalIdentifier;
    };
    if (mask.FrameList && fixture.Wheels.AnyOf(takesTheList))
        mask.Support(EditOperations::DropFrameList);
}

/// What dropping the mask's template on the fixture would do.
void AddTemplateOperations(const LightingFixture& fixture, OperationsMask& mask) {
    const LightingFixture* dropped = LightingFixture::AsLightingFixture(mask.Template);
    // A yoke is counted against the yoke's place and any other accessory against the front mount.
    // An occupied place turns attaching into replacing.
    if (dropped && dropped->IsAccessory()) {
        const bool isYoke = dropped->Type == LightingFixture::Types::Yoke;
        const bool isTaken = isYoke ? fixture.Yoke.IsSet() : fixture.FrontMount.IsSet();
        if (isYoke ? fixture.AcceptsYoke : fixture.AcceptsFrontMount)
            mask.Support(isTaken ? EditOperations::ReplaceByFixture : EditOperations::AttachAccessory);
        return;
    }

    // A replacement that could not carry the yoke or front mount now in place is not offered.
    // Without a template this is false, and the mask alone decides.
    const bool losesAccessory =
        dropped && ((fixture.Yoke && !dropped->AcceptsYoke) || (fixture.FrontMount && !dropped->AcceptsFrontMount));
    if (mask.IsTemplateAReplacement() && !losesAccessory)
        mask.Support(EditOperations::ReplaceByFixture);
}

} // namespace

void LightingFixture::GetOperationFlags(OperationsMask& mask) const {
    using Edit = EditOperations;
    // Read before the base class adds its flags, so that a hosted fixture withdraws only what was
    // not in the mask on entry. A Move that was supported already stays.
    const bool couldMove = mask.IsSupported(Edit::Move);
    const bool couldRotate = mask.IsSupported(Edit::Rotate);
    Fixture::GetOperationFlags(mask);
    if (Host && !couldMove)
        mask.Withdraw(Edit::Move);
    if (Host && !couldRotate)
        mask.Withdraw(Edit::Rotate);

    mask.Support(Edit::SelectOnlyAnnotations);
    AddFrameOperations(*this, mask);
    if (!IsAccessory())
        AddTemplateOperations(*this, mask);
    if (IsOnLockedLayer())
        mask.Block(Edit::AttachAccessory, Edit::ReplaceByFixture);

    if (Type == Types::MovingMirror || Type == Types::MovingHead || Type == Types::Yoke) {
        mask.Support(Edit::Focus);
    } else if (Type == Types::Fixed) {
        // A fixed fixture needs a yoke or a mirror to be focused without moving it. One with some
        // other host gets neither kind of focus.
        if ((Host && Host->Type == Types::Yoke) || HasMirrorInFront())
            mask.Support(Edit::Focus);
        else if (!Host)
            mask.Support(Edit::FocusByPlacement);
        if ((Host ? *Host : *this).IsOnLockedLayer())
            mask.Block(Edit::FocusByPlacement);
    }
}

void LightingFixture::Transform(TransformViews view, const Matrix4f& matrix, TransformModes mode, bool undoable) {
    if (Host)
        return;
    const WriteGuard guard(GetDocument());
    // The qualified call goes past this override, whose host check would otherwise leave the
    // accessories behind.
    for (LightingFixture* fixture : {this, FrontMount.Get(), Yoke.Get()}) {
        if (fixture)
            fixture->Object::Transform(view, matrix, mode, undoable);
    }
}

Box3f LightingFixture::GetExtent(const ExtentQuery& query) const {
    if (query.Space == ModelSpaces::Plot && UsesPlotSymbol(query.Direction))
        return Fixture::GetExtent(query);
    if (query.Space != ModelSpaces::Plot || query.Direction != PlotDirections::Top)
        return GetBodyBounds(GetExtentTransformation(query));

    // A plan lifts the body, so that it lies over the truss that it hangs from.
    constexpr Matrix4f Lift = Matrix4f::Translation(0, 1.5f, 0);
    // Vectors multiply from the left, so the lift acts after the view transformation and before
    // the query's matrix.
    return GetBodyBounds(GetViewTransformation(query.Direction, query.Space) * Lift * query.Matrix);
}

Box3f LightingFixture::GetBodyBounds(const Matrix4f& matrix) const {
    Box3f bounds;
    for (const LightingFixturePart& part : Parts)
        bounds.Merge(part.Body->GetTransformedBounds(part.MountTransform.Get() * matrix));
    return bounds;
}

void LightingFixture::EnumerateGeometry(GeometrySink& sink) const {
    for (const LightingFixturePart& part : Parts)
        part.Body->EnumerateGeometry(Matrix4f::Identity(), sink);
}

void LightingFixture::SetSelected(bool selected, bool includeAnnotation) {
    if (includeAnnotation)
        PlotBlock->SetSelected(selected);
    Fixture::SetSelected(selected);
}

void LightingFixture::Accept(ProjectVisitor& visitor) {
    if (visitor.Matches(*this))
        visitor.Visit(*this);
}

// The result tells whether the fixture itself matched. Accessories are walked even if it did not.
bool LightingFixture::AcceptChildren(ProjectVisitor& visitor) {
    const bool matches = visitor.Matches(*this);
    if (matches && visitor.Scope == ProjectVisitor::Scopes::Project && visitor.VisitsFixtureFrames()) {
        if (SlotFrames)
            SlotFrames->Accept(visitor);
        for (LightingFixtureWheel& wheel : Wheels) {
            // The visit may delete the wheel, so the weak pointer is taken first and asked before
            // the wheel is touched again.
            const std::weak_ptr<DocumentNode> survivor = wheel.GetWeakPointer();
            visitor.Visit(wheel);
            if (!survivor.expired() && wheel.FrameList)
                wheel.FrameList->Accept(visitor);
        }
    }
    if (visitor.Scope != ProjectVisitor::Scopes::Objects)
        PlotBlock->Walk(visitor);
    if (FrontMount)
        FrontMount->Walk(visitor);
    if (Yoke)
        Yoke->Walk(visitor);
    return matches;
}

} // namespace Model::Base
