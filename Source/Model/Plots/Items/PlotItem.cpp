/*
 * Carries what all plot items share: creation by kind, cloning, storage, moving, drawing and the
 * announcement of visible changes. Both readers create an item from its kind, then load the base
 * fields and then those that the class names in ListFields. The same list serves writing and
 * cloning, so a field named there takes part in all of them. Draw prepares the item's frame and
 * leaves the rest to the class's Paint.
 */
#include "Model/Plots/Items/PlotItem.h"

#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Project/StoredFields.h"
#include "Model/Plots/Items/PlotHeader.h"
#include "Model/Plots/Items/PlotImage.h"
#include "Model/Plots/Items/PlotLayerKey.h"
#include "Model/Plots/Items/PlotPainter.h"
#include "Model/Plots/Items/PlotSymbolKey.h"
#include "Model/Plots/Items/PlotText.h"
#include "Model/Plots/Items/PlotView.h"
#include "Model/Plots/Plot.h"

namespace Model::Plots {
namespace {

/// In the order of `PlotItemKinds`.
constexpr const char* ItemElementNames[] = {"PlotView", "PlotHeader",   "PlotImage",
                                            "PlotText", "PlotLayerKey", "PlotSymbolKey"};

} // namespace

PlotItem::PlotItem(Plot& plot, Base::NodeKind nodeKind, PlotItemKinds itemKind, const Vector2f& position,
                   const Vector2f& size)
    : ProjectItem(plot.GetProject(), nodeKind),
      Position(*this, PositionId, position),
      Size(*this, SizeId, size),
      ZOrder(*this, ZOrderId, static_cast<std::int32_t>(plot.GetHighestZOrder() + 1)),
      m_itemKind(itemKind) {}

std::unique_ptr<PlotItem> PlotItem::Create(PlotItemKinds kind, Plot& plot, const Vector2f& position,
                                           const Vector2f& size) {
    switch (kind) {
    case PlotItemKinds::View: return std::make_unique<PlotView>(plot, position, size);
    case PlotItemKinds::Header: return std::make_unique<PlotHeader>(plot, position, size);
    case PlotItemKinds::Image: return std::make_unique<PlotImage>(plot, position, size);
    case PlotItemKinds::Text: return std::make_unique<PlotText>(plot, position, size);
    case PlotItemKinds::LayerKey: return std::make_unique<PlotLayerKey>(plot, position, size);
    case PlotItemKinds::SymbolKey: return std::make_unique<PlotSymbolKey>(plot, position, size);
    }
    // Reached by values outside the enum, which the readers can produce by casting a stored number
    // or a failed name lookup.
    return nullptr;
}

// Position and size go in through Create, and the border and colours through CopyStyle. ZOrder is
// not copied, so the clone lies on top in the target, and it starts out unselected.
std::unique_ptr<PlotItem> PlotItem::Clone(Plot& target) const {
    auto clone = Create(m_itemKind, target, Position.Get(), Size.Get());
    clone->CopyStyle(*this);
    clone->GetOwnFields().CopyParametersFrom(GetOwnFields());
    return clone;
}

void PlotItem::CopyStyle(const PlotItem& source) {
    Border.Set(source.Border.Get(), Base::WithoutUndo);
    ForegroundColor.Set(source.ForegroundColor.Get(), Base::WithoutUndo);
    BackgroundColor.Set(source.BackgroundColor.Get(), Base::WithoutUndo);
}

void PlotItem::Transform(const Matrix4f& matrix, bool undoable) {
    const auto moved = [&](const Vector2f& corner) {
        const Vector3f point = Vector3f(corner.x, corner.y, 1) * matrix;
        return Vector2f(point.x, point.y);
    };
    const Base::WriteGuard guard(GetDocument());
    // Both corners are worked out from the old position, so this has to come before Position is
    // set. Scaling by 2 about the origin takes position (1, 1) and size (2, 1) to the corners (2,
    // 2) and (6, 4), which gives the size (4, 2).
    const Vector2f bottomRight = moved(Position.Get() + Size.Get());
    Position.Set(moved(Position.Get()), undoable);
    Size.Set(bottomRight - Position.Get(), undoable);
}

void PlotItem::Accept(Base::ProjectVisitor& visitor) {
    visitor.Visit(*this);
}

std::int32_t PlotItem::Draw(const PlotDrawingContext& context, const RenderingContext& view, DrawState& state) const {
    const Matrix4f preview = view.PreviewSelected && Selected.Get() ? view.PreviewMatrix : Matrix4f::Identity();
    // Points multiply from the left, so they go from the item's frame to the page, then through
    // the preview, then to the output. The preview thus acts in page coordinates, as Transform
    // does.
    state.Transform = Matrix4f::Translation(Position.Get().x, Position.Get().y, 0) * preview * state.Transform;
    Painter painter(*this, context, view, state);
    Paint(painter);
    return state.Layer;
}

void PlotItem::Detach(bool fromUndo) {
    // Selection is cleared outside undo, so undoing the removal does not select the item again.
    Selected.Set(false, Base::WithoutUndo);
    ProjectItem::Detach(fromUndo);
}

void PlotItem::NotifyChanged(Base::PropertyId id, Base::ChangeFlags flags) {
    ProjectItem::NotifyChanged(id, flags);
    // Attachment counts even when the item is no longer attached, so the page also learns of a
    // removal. The range relies on the order of the enum and leaves out SelectedId, which precedes
    // it. The nested call ends there, because AppearanceChangedId is in neither range.
    if (id == AttachmentId || (IsAttached() && ((id >= PositionId && id <= BackgroundColorId) || IsShown(id))))
        NotifyChanged(AppearanceChangedId, flags);
}

// One list serves the readers and the writers, and the writers change nothing through it.

Base::StoredFields PlotItem::GetBaseFields() const {
    auto& item = const_cast<PlotItem&>(*this);
    Base::StoredFields fields;
    // This is also the order in the stream, so moving or inserting a field changes the format.
    fields.Add("Position", item.Position);
    fields.Add("Size", item.Size);
    fields.Add("ZOrder", item.ZOrder);
    fields.AddWideFlag("Border", item.Border);
    fields.Add("ForegroundColor", item.ForegroundColor);
    fields.Add("BackgroundColor", item.BackgroundColor);
    return fields;
}

Base::StoredFields PlotItem::GetOwnFields() const {
    Base::StoredFields fields;
    const_cast<PlotItem*>(this)->ListFields(fields);
    return fields;
}

std::unique_ptr<PlotItem> PlotItem::ReadStream(Base::ProjectDeserializationContext& context, StreamReader& reader,
                                               Plot& plot) {
    auto item = Create(reader.Read<PlotItemKinds>(), plot);
    // Without a known kind there is no telling which fields follow, so the stream can't be read on
    // from here. A block tree can simply skip the element.
    if (!item) {
        context.SetError();
        return nullptr;
    }
    item->GetBaseFields().Load(context, reader);
    item->GetOwnFields().Load(context, reader);
    return Base::UnlessFailed(std::move(item), context, reader);
}

void PlotItem::WriteStream(Base::ProjectSerializationContext& context, StreamWriter& writer) const {
    writer.Write(m_itemKind);
    GetBaseFields().Save(context, writer);
    GetOwnFields().Save(context, writer);
}

std::unique_ptr<PlotItem> PlotItem::ReadBlockTree(Base::ProjectDeserializationContext& context,
                                                  const BlockTree& element, Plot& plot) {
    const auto name =
        std::ranges::find_if(ItemElementNames, [&](const char* known) { return element.Name() == known; });
    // A name that is not found gives the index 6, one past the last kind, and Create answers null.
    auto item = Create(static_cast<PlotItemKinds>(name - ItemElementNames), plot);
    if (!item)
        return nullptr;
    item->GetBaseFields().Load(context, element);
    // Old keys come before the class's own fields, so that current keys have the last word.
    item->ReadOldKeys(context, element);
    item->GetOwnFields().Load(context, element);
    return Base::UnlessFailed(std::move(item), context);
}

BlockTree* PlotItem::WriteBlockTree(Base::ProjectSerializationContext& context, BlockTree& parent) const {
    // The kind is the index here, so the names must keep the order of the enum.
    BlockTree& element = parent.AddChild(ItemElementNames[static_cast<std::size_t>(m_itemKind)]);
    GetBaseFields().Save(context, element);
    GetOwnFields().Save(context, element);
    return Base::UnlessFailed(element, context);
}

} // namespace Model::Plots
