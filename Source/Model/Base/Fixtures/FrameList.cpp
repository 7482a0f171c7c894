/*
 * Compares, copies and queries lists of filters and gobos, and carries edits over to the other
 * copies of a list. A change arrives in NotifyChanged or OnNodeChanged, Propagates decides whether
 * it goes further, and SynchronizeCopies applies a lambda to the copies that sets the name, calls
 * MatchFrameCount or calls CopyFrameContent. Those edits raise notifications of their own, which
 * m_isSynchronizing keeps from spreading again.
 */
#include "Model/Base/Fixtures/FrameList.h"

#include "Model/Base/Fixtures/CopySynchronization.h"

namespace Model::Base {

bool FrameList::Frame::Equals(const Frame& other) const {
    if (Filter.IsSet() != other.Filter.IsSet() || Gobo.IsSet() != other.Gobo.IsSet())
        return false;
    // Both frames have the same kinds of content from here on, so the other side can be
    // dereferenced.
    return (!Filter || Filter->Equals(*other.Filter)) &&
           (!Gobo || Gobo->GetIdentifier() == other.Gobo->GetIdentifier());
}

std::unique_ptr<FrameList::Frame> FrameList::Frame::Clone(Project* project) const {
    if (Filter)
        return std::make_unique<Frame>(project, Filter->Clone(project));
    return std::make_unique<Frame>(project, nullptr, Gobo ? Gobo->Clone(project) : nullptr);
}

bool FrameList::HasGobo() const {
    return Frames.AnyOf([](const Frame& frame) { return frame.Gobo.IsSet(); });
}

Vector3f FrameList::GetTransmittedColor(float sourceTemperature) const {
    Vector3f color(1, 1, 1);
    // Each filter is given the temperature of the source itself, and the results multiply: two
    // filters that each pass half of the red leave a quarter. Gobos and open frames change
    // nothing.
    for (const Frame& frame : Frames) {
        if (frame.Filter)
            color *= frame.Filter->GetTransmittedColor(sourceTemperature);
    }
    return color;
}

String FrameList::GetFramesText(bool includeFilters, bool includeGobos) const {
    String text;
    const auto append = [&](const CatalogItem& item) {
        text = text.IsNull() ? item.GetShortName() : text + ", " + item.GetShortName();
    };
    for (const Frame& frame : Frames) {
        if (includeFilters && frame.Filter)
            append(*frame.Filter);
        if (includeGobos && frame.Gobo)
            append(*frame.Gobo);
    }
    return text;
}

std::unique_ptr<FrameList> FrameList::Clone(Project* project, bool keepFilters, bool keepGobos) const {
    auto clone = std::make_unique<FrameList>(project, m_isSlotFrames);
    clone->SetIdentifier(GetIdentifier());
    // A new list starts with an OriginalIdentifier of its own, so the source's must be copied. The
    // original count stays the same even if frames are dropped below.
    clone->OriginalIdentifier = OriginalIdentifier;
    clone->OriginalFrameCount = OriginalFrameCount;
    clone->Make.Store(Make.Get());
    clone->Name.Store(Name.Get());
    for (const Frame& frame : Frames) {
        if ((keepFilters || !frame.Filter) && (keepGobos || !frame.Gobo))
            clone->Frames.AddWithoutUndo(frame.Clone(project));
    }
    return clone;
}

void FrameList::Accept(ProjectVisitor& visitor) {
    visitor.Visit(*this);
    for (Frame& frame : Frames) {
        if (frame.Filter)
            visitor.Visit(*frame.Filter);
        if (frame.Gobo)
            visitor.Visit(*frame.Gobo);
    }
}

void FrameList::NotifyChanged(PropertyId id, ChangeFlags flags) {
    if ((id == NameId || id == FramesId) && Propagates(flags)) {
        SynchronizeCopies(*this, &FrameList::m_isSynchronizing, [&](FrameList& copy) {
            if (id == NameId)
                copy.Name.Set(Name.Get(), WithUndo);
            else
                copy.MatchFrameCount(*this);
        });
    }
    ProjectItem::NotifyChanged(id, flags);
}

void FrameList::OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    if ((id == Frame::FilterId || id == Frame::GoboId) && Propagates(flags)) {
        if (const auto index = Frames.IndexOf(node)) {
            SynchronizeCopies(*this, &FrameList::m_isSynchronizing,
                              [&](FrameList& copy) { copy.CopyFrameContent(*index, *Frames.GetAt(*index), id); });
        }
    }
    ProjectItem::OnNodeChanged(node, id, flags);
}

bool FrameList::Propagates(ChangeFlags flags) const {
    // The copies are edited with undo, so an undo brings back each of them by itself and must not
    // be propagated again.
    return IsAttached() && GetProject() && !m_isSlotFrames && !m_isSynchronizing && !flags.FromUndo;
}

void FrameList::MatchFrameCount(const FrameList& source) {
    const std::size_t count = Frames.GetCount();
    const std::size_t sourceCount = source.Frames.GetCount();

    // The first difference is where a frame was added or removed: for a copy A, B, C and a source
    // A, C it is index 1, so B goes. If the counts differ by anything but one, the copy stays as
    // it is.
    std::size_t index = 0;
    while (index < std::min(count, sourceCount) && Frames.GetAt(index)->Equals(*source.Frames.GetAt(index)))
        ++index;

    if (count == sourceCount + 1)
        Frames.Remove(*Frames.GetAt(index));
    else if (count + 1 == sourceCount)
        Frames.Insert(index, source.Frames.GetAt(index)->Clone(GetProject()));
}

void FrameList::CopyFrameContent(std::size_t index, const Frame& source, PropertyId id) {
    // A copy can be shorter than the source, and then has no frame at this index.
    Frame* frame = Frames.GetAt(index);
    if (!frame)
        return;
    if (id == Frame::FilterId)
        frame->Filter.Set(source.Filter ? source.Filter->Clone(GetProject()) : nullptr, WithUndo);
    else
        frame->Gobo.Set(source.Gobo ? source.Gobo->Clone(GetProject()) : nullptr, WithUndo);
}

} // namespace Model::Base
