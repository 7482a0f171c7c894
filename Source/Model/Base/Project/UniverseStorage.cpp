/*
 * Stores a universe in two forms: a binary stream, whose fields are found by their position, and a
 * block tree, whose fields are found by key. The patch style has a field of its own only in newer
 * streams. Older streams and the tree leave it to `DerivePatchStyle`, which infers it from the
 * patch base. Both readers fill a new universe and call `UpdateLevels` once the live levels are
 * in.
 */
#include "Model/Base/Project/Universe.h"

namespace Model::Base {

namespace {

// The reader and the writer must use the same bound, or all the fields after the style would
// shift.
constexpr FileVersion FirstWithPatchStyle = 240000003;

} // namespace

std::unique_ptr<Universe> Universe::ReadStream(StreamingContext& context, StreamReader& reader, Project* project) {
    auto universe = std::make_unique<Universe>(project);
    universe->ReadBinary(context, reader);
    LoadAll(reader, universe->Name, universe->PatchBase);
    // This needs the patch base loaded just before, and must precede the stored style, which
    // replaces the derived one where the stream has it.
    universe->DerivePatchStyle();
    universe->PatchStyle.LoadSince(FirstWithPatchStyle, context, reader);
    LoadAll(reader, universe->BlockAutoConnection, universe->ShowLevelsInDMX);
    reader.ReadFields(universe->m_recreationData, universe->m_liveLevels);
    universe->UpdateLevels();
    return UnlessFailed(std::move(universe), context, reader);
}

// The order of the fields must match `ReadStream` exactly.
void Universe::WriteStream(StreamingContext& context, StreamWriter& writer) const {
    WriteBinary(context, writer);
    SaveAll(writer, Name, PatchBase);
    PatchStyle.SaveSince(FirstWithPatchStyle, context, writer);
    SaveAll(writer, BlockAutoConnection, ShowLevelsInDMX);
    writer.WriteFields(m_recreationData, GetLiveLevels());
}

std::unique_ptr<Universe> Universe::ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                  Project* project) {
    // An element of another name is not a universe and gives null.
    if (element.Name() != "DMXUniverse")
        return nullptr;
    auto universe = std::make_unique<Universe>(project);
    universe->ProjectItem::ReadBlockTree(context, element);
    universe->Name.Load(context, element, "Name");
    universe->PatchBase.Load(context, element, "PatchBase");
    universe->DerivePatchStyle();
    universe->BlockAutoConnection.LoadBool32(context, element, "BlockAutoConnection");
    universe->ShowLevelsInDMX.LoadBool32(context, element, "ShowLevelsInDMX");
    element.Get(context, "EDCUniverseRecreationData", universe->m_recreationData);
    element.Get(context, "LiveLevels", universe->m_liveLevels);
    universe->UpdateLevels();
    return UnlessFailed(std::move(universe), context);
}

BlockTree* Universe::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("DMXUniverse");
    ProjectItem::WriteBlockTree(context, element);
    Name.Save(context, element, "Name");
    // The tree has no key for the style, so the base carries it. An indexed universe is written as
    // `Unnumbered` even if it has a number, since `DerivePatchStyle` would otherwise read it back
    // as contiguous; the number itself is not kept.
    element.PutInt32(context, "PatchBase", PatchStyle.Get() == PatchStyles::Contiguous ? PatchBase.Get() : Unnumbered);
    BlockAutoConnection.SaveBool32(context, element, "BlockAutoConnection");
    ShowLevelsInDMX.SaveBool32(context, element, "ShowLevelsInDMX");
    if (!m_recreationData.IsEmpty())
        element.Put(context, "EDCUniverseRecreationData", m_recreationData);
    element.Put(context, "LiveLevels", GetLiveLevels());
    return UnlessFailed(element, context);
}

/// Before the style was stored, only a universe with absolute addresses had a number.
void Universe::DerivePatchStyle() {
    PatchStyle.Store(PatchBase.Get() == Unnumbered ? PatchStyles::Indexed : PatchStyles::Contiguous);
}

} // namespace Model::Base
