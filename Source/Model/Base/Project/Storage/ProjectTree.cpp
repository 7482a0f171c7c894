/*
 * Reads and writes the older form of a project, a tree of keyed values and elements. ReadBlockTree
 * checks the root's name and version and has ProjectReading::Run fill a new project through
 * ProjectTreeReader; WriteBlockTree builds a new tree through ProjectTreeWriter, always at one
 * fixed version. Settings are found by key, while nodes are child elements of the root that are
 * offered to one list after another until a class accepts them. Both directions share the key
 * tables at the top and report failures through the context.
 */
#include "Model/Base/Project/Storage/ProjectReading.h"
#include "Model/Base/Project/Storage/StoredClasses.h"

namespace Model::Base {
namespace {

constexpr FileVersion FirstWithFrameLists = 1080004;
// Has to stay below FirstStreamVersion, or ReadBlockTree would refuse the trees that
// WriteBlockTree makes.
constexpr FileVersion WrittenTreeVersion = 210001999;
// From this version on a tree is answered with TooNew, which ReadProjectFile takes as the sign to
// read the stream behind it.
constexpr std::uint32_t FirstStreamVersion = 220000000;

constexpr const char* LogoKey = "DrawingLogo";

/// Calls `transfer` with the key and the property of each line of the title block that comes before the logo.
template <typename AnyProject, typename Transfer>
void WithKeyedTitles(AnyProject& project, Transfer transfer) {
    // The keys are the file format, and both reader and writer take them from here. After a change
    // to one, the value in existing trees is no longer found.
    transfer("ProjectName", project.ProjectName);
    transfer("ProjectLocation", project.ProjectLocation);
    transfer("ProjectDate", project.ProjectDate);
    transfer("ClientName", project.ClientName);
}

/// Likewise for the settings of the editing commands.
template <typename AnyProject, typename Transfer>
void WithKeyedCommandSettings(AnyProject& project, Transfer transfer) {
    transfer("InsertionPointOffsetX", project.InsertionPointOffsetX);
    transfer("InsertionPointOffsetY", project.InsertionPointOffsetY);
    transfer("InsertionPointOffsetZ", project.InsertionPointOffsetZ);
    transfer("TransformKind", project.TransformKind);
    transfer("TransformOffsetX", project.TransformOffsetX);
    transfer("TransformOffsetY", project.TransformOffsetY);
    transfer("TransformOffsetZ", project.TransformOffsetZ);
    transfer("TransformAngleX", project.TransformAngleX);
    transfer("TransformAngleY", project.TransformAngleY);
    transfer("TransformAngleZ", project.TransformAngleZ);
    transfer("CloneOffsetX", project.CloneOffsetX);
    transfer("CloneOffsetY", project.CloneOffsetY);
    transfer("CloneOffsetZ", project.CloneOffsetZ);
    transfer("CloneAngleX", project.CloneAngleX);
    transfer("CloneAngleY", project.CloneAngleY);
    transfer("CloneAngleZ", project.CloneAngleZ);
    transfer("CloneCount", project.CloneCount);
    transfer("SequentialUnitPrefix", project.SequentialUnitPrefix);
    transfer("SequentialUnitPostfix", project.SequentialUnitPostfix);
    transfer("SequentialUnitStart", project.SequentialUnitStart);
    transfer("SequentialUnitOverlap", project.SequentialUnitOverlap);
    transfer("SequentialUnitGap", project.SequentialUnitGap);
    transfer("SequentialCircuitPrefix", project.SequentialCircuitPrefix);
    transfer("SequentialCircuitPostfix", project.SequentialCircuitPostfix);
    transfer("SequentialCircuitStart", project.SequentialCircuitStart);
    transfer("SequentialCircuitOverlap", project.SequentialCircuitOverlap);
    transfer("SequentialCircuitGap", project.SequentialCircuitGap);
    transfer("SequentialChannelStart", project.SequentialChannelStart);
    transfer("SequentialChannelOverlap", project.SequentialChannelOverlap);
    transfer("SequentialChannelGap", project.SequentialChannelGap);
}

// Fills a project from the children and keys of one root. The project, context and root must
// outlive it.
class ProjectTreeReader {
public:
    ProjectTreeReader(Project& project, ProjectDeserializationContext& context, const BlockTree& root)
        : m_project(project), m_context(context), m_root(root) {}

    void Read(bool isObjectFile) {
        // Comes before the settings too, because the logo is read into the image store, which this
        // call may replace.
        ProjectReading::ReadStores(m_project, m_context, m_root);
        ReadSettings();
        for (const BlockTree& child : m_root.Children()) {
            ReadElement(child);
            if (m_context.HasError())
                return;
        }
        // No version gate is needed, unlike in the stream: trees end below version 220000000, and
        // universe numbers begin at 240000003.
        m_project.RenumberUniverses();
        // Waits for the last element, so that a reference can be resolved wherever its target
        // stands in the tree.
        m_project.ResolveReferences();
        ReadClosingKeys();
        if (m_context.HasError())
            return;

        // Only an object file without views gets the standard ones. An object file that has views
        // gets the default smoke, like any other project.
        if (isObjectFile && m_project.SimulatorViews.IsEmpty())
            m_project.AddStandardViews();
        else
            m_project.AddDefaultSmoke();
        m_context.RemoveConvertedSourceMaterials(m_project);
    }

private:
    void ReadSettings() {
        const auto load = [&](const char* key, auto& property) { property.Load(m_context, m_root, key); };
        WithKeyedTitles(m_project, load);
        if (const BlockTree* logo = m_root.FindChild(LogoKey))
            m_project.DrawingLogo.Store(ImageStoredImage::ReadBlockTree(&m_project.GetImageStore(), m_context, *logo));
        // AuthorName and DrawingAuthor fill the same property, as do the two version keys below.
        // The writer uses only the Drawing keys, and being loaded second, they win when a tree
        // holds both.
        load("AuthorName", m_project.AuthorName);
        load("DrawingAuthor", m_project.AuthorName);
        load("VersionName", m_project.VersionName);
        load("DrawingVersion", m_project.VersionName);
        m_project.RenderingSettings->ReadProjectKeys(m_context, m_root);
        WithKeyedCommandSettings(m_project, load);
        m_root.Get(m_context, "UISettings", m_project.UISettings);
    }

    /// An element that no class knows is skipped.
    void ReadElement(const BlockTree& element) {
        // The universe joins the filter sets read so far, so the sets have to stand before the
        // universes in the tree, which is how WriteLists puts them.
        if (const Universe* universe = ReadInto(m_project.Universes, element))
            return ProjectReading::AddToEveryFilterSet(m_project, *universe);
        // In a tree of version 1080003 or older no element is offered to the frame lists, so one
        // of that class is passed over.
        if (m_context.Version() >= FirstWithFrameLists && ReadInto(m_project.FrameLists, element))
            return;
        // The fold stops at the first list that takes the element, so it lands in one list at
        // most.
        const auto offerTo = [&](auto&... lists) { (ReadInto(lists, element) || ...); };
        offerTo(m_project.SimulatorViews, m_project.Layers, m_project.FilterSets, m_project.Snapshots,
                m_project.VideoPlayers, m_project.Scenes, m_project.Selectables, m_project.Materials, m_project.Filters,
                m_project.Gobos, m_project.PlotStyles, m_project.Plots, m_project.Reports);
    }

    /// Null when the element is not of the list's class.
    template <typename Node>
    Node* ReadInto(DocumentNodeList<Node>& list, const BlockTree& element) {
        // The class itself decides whether the element is one of its own, so a null result just
        // means that the next list is tried.
        auto node = Node::ReadBlockTree(m_context, element, &m_project);
        return node ? &list.AddWithoutUndo(std::move(node)) : nullptr;
    }

    void ReadClosingKeys() {
        m_root.Get(m_context, "PatchStartAddress", m_project.PatchStartAddress);
        m_project.PatchFixtureOverlap.Load(m_context, m_root, "PatchFixtureOverlap");
        // Both are lookups by key, so their order is free here, unlike in the stream. A missing
        // key becomes the nil identifier, which leaves the current item as it is.
        ProjectReading::SetCurrentItems(m_project,
                                        m_root.Find<Uuid>(m_context, "CurrentSceneIdentifier").value_or(Uuid()),
                                        m_root.Find<Uuid>(m_context, "CurrentDrawingLayerIdentifier").value_or(Uuid()));
    }

    Project& m_project;
    ProjectDeserializationContext& m_context;
    const BlockTree& m_root;
};

// Adds the settings and nodes of a project to a root that the caller has created. Failures show
// only in the context.
class ProjectTreeWriter {
public:
    ProjectTreeWriter(const Project& project, ProjectSerializationContext& context, BlockTree& root)
        : m_project(project), m_context(context), m_root(root) {}

    void Write() {
        m_root.Put(m_context, VersionKey, WrittenTreeVersion);
        WriteSettings();
        WriteLists();
        m_root.Put(m_context, "PatchStartAddress", m_project.PatchStartAddress);
        m_project.PatchFixtureOverlap.Save(m_context, m_root, "PatchFixtureOverlap");
        // This format does not carry the project's gap: the key is always 0, and ProjectTreeReader
        // does not look at it.
        m_root.PutInt32(m_context, "PatchChannelGap", 0);
        m_root.Put(m_context, "CurrentSceneIdentifier", IdentifierOf(m_project.CurrentScene));
        m_root.Put(m_context, "CurrentDrawingLayerIdentifier", IdentifierOf(m_project.CurrentDrawingLayer));
    }

private:
    void WriteSettings() {
        const auto save = [&](const char* key, const auto& property) { property.Save(m_context, m_root, key); };
        WithKeyedTitles(m_project, save);
        const Ref<ImageStoredImage>& logo = m_project.DrawingLogo.Get();
        // A project without a logo gets no element, which the reader accepts; a logo that cannot
        // be written is an error.
        if (logo && !ImageStoredImage::WriteBlockTree(*logo, m_context, m_root, LogoKey))
            m_context.SetError();
        save("DrawingAuthor", m_project.AuthorName);
        save("DrawingVersion", m_project.VersionName);
        m_project.RenderingSettings->WriteProjectKeys(m_context, m_root);
        WithKeyedCommandSettings(m_project, save);
        m_root.Put(m_context, "UISettings", m_project.UISettings);
    }

    // Camera positions, video inputs and texture generators are left out, as ProjectTreeReader has
    // no list to offer them to. The filter sets must stay ahead of the universes, for ReadElement
    // adds each universe to the sets that it already has.
    void WriteLists() {
        WriteList(m_project.Layers);
        WriteList(m_project.FilterSets);
        WriteList(m_project.Universes, CountWrittenUniverses(m_project, m_context));
        WriteList(m_project.PlotStyles);
        WriteList(m_project.SimulatorViews);
        WriteList(m_project.Scenes);
        WriteList(m_project.VideoPlayers);
        WriteList(m_project.Materials);
        WriteList(m_project.Selectables);
        WriteList(m_project.Filters);
        WriteList(m_project.Gobos);
        WriteList(m_project.FrameLists);
        WriteList(m_project.Snapshots);
        WriteList(m_project.Plots);
        WriteList(m_project.Reports);
    }

    template <typename Node>
    void WriteList(const DocumentNodeList<Node>& list, std::size_t limit = SIZE_MAX) {
        for (const Node& node : list) {
            // Compared before it is lowered: a limit of 2 lets two nodes through and stops at the
            // third, and a limit of 0 writes none.
            if (limit-- == 0)
                return;
            // Such a class may have members without a keyed form, which are left out and are no error.
            if constexpr (requires { node.WriteElement(m_context, m_root); })
                node.WriteElement(m_context, m_root);
            else if (!node.WriteBlockTree(m_context, m_root))
                m_context.SetError();
        }
    }

    const Project& m_project;
    ProjectSerializationContext& m_context;
    BlockTree& m_root;
};

} // namespace

std::unique_ptr<Project> Project::ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& root,
                                                bool isObjectFile, Status* status, const Ref<Core::IO::File>& source) {
    if (root.Name() != RootElementName)
        return RefuseProject(Status::NotAProject, status);
    // A root without the key counts as version 0, the oldest, and is still read.
    const std::uint32_t version = root.Find<std::uint32_t>(context, VersionKey).value_or(0);
    if (version >= FirstStreamVersion)
        return RefuseProject(Status::TooNew, status);

    context.SetVersion(static_cast<FileVersion>(version));
    return ProjectReading::Run(context, source, status,
                               [&](Project& project) { ProjectTreeReader(project, context, root).Read(isObjectFile); });
}

// The caller's context keeps the version that is set here, whatever it held before.
Ref<BlockTree> Project::WriteBlockTree(const Project& project, ProjectSerializationContext& context) {
    // The elements must be of the version that the tree says it is.
    context.SetVersion(WrittenTreeVersion);
    const ReadGuard guard(project);
    Ref<BlockTree> root = BlockTree::Create(RootElementName);
    ProjectTreeWriter(project, context, *root).Write();
    // An error that was in the context before the call also gives null.
    return context.HasError() ? nullptr : root;
}

} // namespace Model::Base
