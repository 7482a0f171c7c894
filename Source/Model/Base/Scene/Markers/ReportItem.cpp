/*
 * Clones, measures and streams a report item, which takes up no more than a point. ReadStream and
 * WriteStream go through the same fields in the same order under the same version limits, so a
 * change to one needs the same change in the other.
 */
#include "Model/Base/Scene/Markers/ReportItem.h"

#include "Model/Base/Document/CopyProperties.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Project/ProjectVisitor.h"

namespace Model::Base {

namespace {

// A file of version 240000010, for example, holds report items, but neither their multiplier nor
// their label.
constexpr FileVersion FirstWithReportItems = 240000002;
constexpr FileVersion FirstWithMultiplier = 240000015;
constexpr FileVersion FirstWithReportItemLabel = 2019000016;

} // namespace

std::unique_ptr<Selectable> ReportItem::Clone(Project* project) const {
    auto clone = CloneAs<ReportItem>(project);
    // Just the properties listed here are copied, so a new one must be added to the list to reach
    // the clone.
    CopyProperties(*clone, *this, &ReportItem::Section, &ReportItem::OtherType, &ReportItem::ItemName,
                   &ReportItem::Multiplier, &ReportItem::Rating, &ReportItem::Weight);
    return clone;
}

Box3f ReportItem::GetExtent(const ExtentQuery& query) const {
    const Vector3f point = GetPosition() * query.Matrix;
    // Both corners are the transformed position, so the box has no size but still counts the
    // item's place.
    return {point, point};
}

void ReportItem::Accept(ProjectVisitor& visitor) {
    if (visitor.Matches(*this))
        visitor.Visit(*this);
}

bool ReportItem::IsAvailable(const StreamingContext& context) const {
    return context.Version() >= FirstWithReportItems;
}

std::unique_ptr<ReportItem> ReportItem::ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                                   Project* project) {
    auto item = std::make_unique<ReportItem>(project);
    item->ReadObjectPart(context, reader);
    LoadAll(reader, item->Section, item->OtherType, item->ItemName);
    // The label joined the format after the multiplier but stands before it. Moving it would make
    // every later field read the wrong bytes.
    item->LabelText.LoadSince(FirstWithReportItemLabel, context, reader);
    item->Multiplier.LoadSince(FirstWithMultiplier, context, reader);
    LoadAll(reader, item->Rating, item->Weight);
    // The loads above are not checked one by one. The state of the context and the reader decides
    // here, once, whether the item is returned.
    return UnlessFailed(std::move(item), context, reader);
}

void ReportItem::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    // The check precedes the header, so a file too old for report items gets no trace of this one.
    if (!IsAvailable(context))
        return;
    WriteStreamHeader(writer);
    WriteObjectPart(context, writer);
    SaveAll(writer, Section, OtherType, ItemName);
    LabelText.SaveSince(FirstWithReportItemLabel, context, writer);
    Multiplier.SaveSince(FirstWithMultiplier, context, writer);
    SaveAll(writer, Rating, Weight);
}

} // namespace Model::Base
