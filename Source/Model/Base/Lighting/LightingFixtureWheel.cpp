/*
 * Copies, loads and saves a fixture's wheel, both as a tree of named elements and as a binary
 * stream. Each form writes the type and the four times first and then the frame list, if there is
 * one. Cloning and loading start from a new wheel and fill it without undo steps.
 */
#include "Model/Base/Lighting/LightingFixtureWheel.h"

#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"

namespace Model::Base {

namespace {

constexpr const char* WheelElementName = "FixtureWheel";

} // namespace

std::unique_ptr<LightingFixtureWheel> LightingFixtureWheel::Create(Project* project) {
    return std::make_unique<LightingFixtureWheel>(project);
}

// The frame list is cloned too, so the copy does not share its frames with this wheel. A property
// added to the class has to be added here as well as in the four methods that load and save.
std::unique_ptr<LightingFixtureWheel> LightingFixtureWheel::Clone(Project* project) const {
    auto clone = Create(project);
    clone->Type.Store(Type.Get());
    clone->MinTime.Store(MinTime.Get());
    clone->MaxTime.Store(MaxTime.Get());
    clone->MinFrameTime.Store(MinFrameTime.Get());
    clone->MaxFrameTime.Store(MaxFrameTime.Get());
    if (FrameList)
        clone->FrameList.Set(FrameList->Clone(project), WithoutUndo);
    return clone;
}

// Looks for a frame that breaks the rule, and a frame without a gobo does. The check for an empty
// list is needed because a search through no frames finds no offender.
bool LightingFixtureWheel::HasOnlyGoboType1Frames() const {
    const auto isNoAnimationDisc = [](const Base::FrameList::Frame& frame) {
        return !frame.Gobo || frame.Gobo->Type.Get() != Gobo::Types::AnimationDisc;
    };
    return FrameList && !FrameList->Frames.IsEmpty() && !FrameList->Frames.AnyOf(isNoAnimationDisc);
}

std::unique_ptr<LightingFixtureWheel> LightingFixtureWheel::ReadBlockTree(ProjectDeserializationContext& context,
                                                                          const BlockTree& element, Project* project) {
    if (element.Name() != WheelElementName)
        return nullptr;

    auto wheel = Create(project);
    wheel->Type.Load(context, element, "Type");
    wheel->MinTime.Load(context, element, "MinTime");
    wheel->MaxTime.Load(context, element, "MaxTime");
    wheel->MinFrameTime.Load(context, element, "MinFrameTime");
    wheel->MaxFrameTime.Load(context, element, "MaxFrameTime");
    // The first child that reads as a frame list is taken, and later ones are ignored. With none,
    // the wheel keeps its list empty.
    for (const BlockTree& child : element.Children()) {
        if (auto frames = Base::FrameList::ReadBlockTree(context, child, project)) {
            wheel->FrameList.Set(std::move(frames), WithoutUndo);
            break;
        }
    }
    return UnlessFailed(std::move(wheel), context);
}

BlockTree* LightingFixtureWheel::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild(WheelElementName);
    Type.Save(context, element, "Type");
    MinTime.Save(context, element, "MinTime");
    MaxTime.Save(context, element, "MaxTime");
    MinFrameTime.Save(context, element, "MinFrameTime");
    MaxFrameTime.Save(context, element, "MaxFrameTime");
    if (FrameList)
        FrameList->WriteBlockTree(context, element);
    return UnlessFailed(element, context);
}

std::unique_ptr<LightingFixtureWheel> LightingFixtureWheel::ReadStream(ProjectDeserializationContext& context,
                                                                       StreamReader& reader, Project* project) {
    auto wheel = Create(project);
    // The stream holds no names, so the order here must match that in WriteStream exactly.
    LoadAll(reader, wheel->Type, wheel->MinTime, wheel->MaxTime, wheel->MinFrameTime, wheel->MaxFrameTime);
    if (reader.Read<bool>())
        wheel->FrameList.Set(Base::FrameList::ReadStream(context, reader, project), WithoutUndo);
    return UnlessFailed(std::move(wheel), context, reader);
}

void LightingFixtureWheel::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    SaveAll(writer, Type, MinTime, MaxTime, MinFrameTime, MaxFrameTime);
    // Tells the reader whether a frame list follows. Without it, the reader could not tell a
    // missing list from the data that comes next.
    writer.Write(FrameList.IsSet());
    if (FrameList)
        FrameList->WriteStream(context, writer);
}

} // namespace Model::Base
