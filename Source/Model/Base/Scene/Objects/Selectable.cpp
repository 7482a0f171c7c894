/*
 * Keeps the selection flag together with the order in which nodes were selected, and leads a
 * visitor through a node in fixed steps.
 */
#include "Model/Base/Scene/Objects/Selectable.h"

#include "Core/Log.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Objects/Object.h"

namespace Model::Base {

bool Selectable::IsAuxiliary() const {
    // A group has no object kind, and `AsObject` would give null for it.
    if (IsGroup())
        return false;
    const ObjectKinds kind = AsObject()->GetObjectKind();
    return kind == ObjectKinds::Camera || kind == ObjectKinds::Smoke || kind == ObjectKinds::ReportItem;
}

void Selectable::SetSelected(bool selected, bool /*includeAnnotation*/) {
    // One write level covers the flag and the stamp, so a walk over many nodes enters the lock once for each.
    const WriteGuard guard(GetDocument());
    if (guard.IsRefused())
        return;
    Selected.SetUnderLock(selected, WithoutUndo);
    // With the counter at 7 this node gets 7 and the next one 8. Deselecting leaves the old stamp.
    if (selected && GetProject())
        m_selectionStamp = GetProject()->SelectionCounter++;
}

void Selectable::DumpLine(const String& source, std::uint16_t indent, const String& text) {
    Log::Write(Log::Level::Notice, source, String(std::u16string(indent, u' ')) + text);
}

void Selectable::Walk(ProjectVisitor& visitor) {
    // The node comes before what it owns, and the closing step runs whatever the filter said.
    BeginAccept(visitor);
    Accept(visitor);
    AcceptChildren(visitor);
    EndAccept(visitor);
}

void Selectable::BeginAccept(ProjectVisitor& visitor) {
    visitor.Enter(*this);
}

bool Selectable::AcceptChildren(ProjectVisitor& visitor) {
    return visitor.Matches(*this);
}

void Selectable::EndAccept(ProjectVisitor& visitor) {
    visitor.Leave(*this);
}

void Selectable::Detach(bool fromUndo) {
    for (DocumentProperty<bool>* flag : {&Selected, &Highlighted, &Marked})
        flag->Set(false, WithoutUndo);
    ProjectItem::Detach(fromUndo);
}

} // namespace Model::Base
