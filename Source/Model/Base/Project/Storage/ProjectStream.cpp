/*
 * Reads and writes the binary stream form of a project. A short plain header gives the version,
 * which decides whether the body behind it is compressed and which fields it holds. ReadStream
 * checks the header and has ProjectReading::Run fill a new project through ProjectStreamReader;
 * WriteStream sends an existing one through ProjectStreamWriter under a read lock. The body has no
 * keys or markers, so both classes must go through the same fields in the same order and under the
 * same version gates. Failures gather in the context, which callers have to check.
 */
#include "Core/IO/DeflateStreamWriter.h"
#include "Core/IO/InflateStreamReader.h"
#include "Model/Base/Project/Storage/ProjectReading.h"
#include "Model/Base/Project/Storage/StoredClasses.h"

namespace Model::Base {
namespace {

// Each of these is the first version in which the item counts. Has compares them with the version
// in the context: a stream of 240000003 has universe numbers, for example, but no preview size.
constexpr FileVersion FirstWithCameraPositions = 220000004;
constexpr FileVersion FirstWithVideoInputs = 230000001;
constexpr FileVersion FirstWithTextureGenerators = 230000014;
constexpr FileVersion FirstWithUniversesInFilterSets = 240000000;
constexpr FileVersion FirstWithUniverseNumbers = 240000003;
constexpr FileVersion FirstWithPreviewSize = 240000004;
constexpr FileVersion FirstWithPatchChannelGap = 2019000008;
constexpr FileVersion FirstCompressed = ProjectSerializationContext::FirstCompressed;
constexpr FileVersion FirstWithText = ProjectSerializationContext::FirstWithText;

/// The camera positions and the rendering settings have no older form.
constexpr FileVersion OldestWritten = FirstWithCameraPositions;
// The inflating reader is not told the level, so another one needs no new file version.
constexpr int CompressionLevel = 2;

/// Calls `transfer` with the settings of the editing commands, in the order of the stream.
template <typename AnyProject, typename Transfer>
void WithCommandSettings(AnyProject& project, Transfer transfer) {
    // Nothing in the stream names these values, so adding, dropping or moving one shifts all that
    // comes after it in existing files. A new setting needs a version gate of its own.
    transfer(project.InsertionPointOffsetX, project.InsertionPointOffsetY, project.InsertionPointOffsetZ);
    transfer(project.TransformKind, project.TransformOffsetX, project.TransformOffsetY, project.TransformOffsetZ,
             project.TransformAngleX, project.TransformAngleY, project.TransformAngleZ);
    transfer(project.CloneOffsetX, project.CloneOffsetY, project.CloneOffsetZ, project.CloneAngleX, project.CloneAngleY,
             project.CloneAngleZ, project.CloneCount);
    transfer(project.SequentialUnitPrefix, project.SequentialUnitPostfix, project.SequentialUnitStart,
             project.SequentialUnitOverlap, project.SequentialUnitGap);
    transfer(project.SequentialCircuitPrefix, project.SequentialCircuitPostfix, project.SequentialCircuitStart,
             project.SequentialCircuitOverlap, project.SequentialCircuitGap);
    transfer(project.SequentialChannelStart, project.SequentialChannelOverlap, project.SequentialChannelGap);
}

// Fills a project from one body, front to back. It holds only references, so the project, context
// and reader must outlive it.
class ProjectStreamReader {
public:
    ProjectStreamReader(Project& project, ProjectDeserializationContext& context, StreamReader& reader)
        : m_project(project), m_context(context), m_reader(reader) {}

    void Read() {
        ReadSettings();
        ReadLists();
        // References are resolved only on a complete set of nodes; after a failure the project is
        // given up anyway.
        if (m_context.Failed(m_reader))
            return;
        // With all lists filled, it does not matter to a reference whether its target was read
        // before or after it. The closing fields need the lists too, as they look up a scene and a
        // layer.
        m_project.ResolveReferences();
        ReadClosingFields();
        // Called for its effect: it passes a failure of the reader on to the context, which is all
        // that ProjectReading::Run looks at.
        m_context.Failed(m_reader);
    }

private:
    bool Has(FileVersion first) const { return m_context.Version() >= first; }

    void ReadSettings() {
        LoadAll(m_reader, m_project.ProjectName, m_project.ProjectLocation, m_project.ProjectDate,
                m_project.ClientName);
        // The flag tells whether a logo follows; without one, the author's name comes next.
        if (m_reader.Read<bool>())
            m_project.DrawingLogo.Store(ImageStoredImage::ReadStream(&m_project.GetImageStore(), m_context, m_reader));
        LoadAll(m_reader, m_project.AuthorName, m_project.VersionName);
        m_project.RenderingSettings->ReadStream(m_context, m_reader);
        WithCommandSettings(m_project, [&](auto&... settings) { LoadAll(m_reader, settings...); });
        if (Has(FirstWithPreviewSize))
            LoadAll(m_reader, m_project.PreviewWidth, m_project.PreviewHeight);
        m_project.UISettings.ReadStream(m_reader);
    }

    // The order is that of ProjectStreamWriter::WriteLists and part of the format.
    void ReadLists() {
        ReadList(m_project.Layers);
        ReadList(m_project.FilterSets);
        ReadList(m_project.Universes);
        // Needs the filter sets as well as the universes, so it cannot run any earlier.
        UpgradeUniverses();
        ReadList(m_project.PlotStyles);
        ReadList(m_project.SimulatorViews);
        // The writer has no such gate, because WriteStream refuses versions older than this one.
        // They can still be read.
        if (Has(FirstWithCameraPositions))
            ReadList(m_project.CameraPositions);
        ReadList(m_project.Scenes);
        if (Has(FirstWithVideoInputs))
            ReadList(m_project.VideoInputs);
        ReadList(m_project.VideoPlayers);
        if (Has(FirstWithTextureGenerators))
            ReadList(m_project.TextureGenerators);
        ReadList(m_project.Materials);
        ReadList(m_project.Selectables);
        ReadList(m_project.Filters);
        ReadList(m_project.Gobos);
        ReadList(m_project.FrameLists);
        ReadList(m_project.Snapshots);
        ReadList(m_project.Plots);
        ReadList(m_project.Reports);
    }

    template <typename Node>
    void ReadList(DocumentNodeList<Node>& list) {
        // The test before each node stops a damaged count, even one of billions, at the first read
        // that fails. A null node is left out but still uses up one of the count.
        for (std::uint32_t left = m_reader.ReadUInt32(); left > 0 && !m_context.Failed(m_reader); --left) {
            if (auto node = ReadNode<Node>())
                list.AddWithoutUndo(std::move(node));
        }
    }

    template <typename Node>
    std::unique_ptr<Node> ReadNode() {
        if constexpr (std::same_as<Node, VideoInput> || std::same_as<Node, VideoPlayer>)
            return Node::ReadBinary(m_context, m_reader, &m_project);
        else
            return Node::ReadStream(m_context, m_reader, &m_project);
    }

    void UpgradeUniverses() {
        // Version 230000014 gets both steps; 240000001 has universes in its filter sets already
        // and gets only the numbers.
        if (!Has(FirstWithUniversesInFilterSets)) {
            for (const Universe& universe : m_project.Universes)
                ProjectReading::AddToEveryFilterSet(m_project, universe);
        }
        if (!Has(FirstWithUniverseNumbers))
            m_project.RenumberUniverses();
    }

    void ReadClosingFields() {
        m_project.PatchStartAddress.ReadBinary(m_context, m_reader);
        m_project.PatchFixtureOverlap.Load(m_reader);
        // The four bytes are in the stream of every version and must be read to reach the
        // identifiers behind them. Before the gate their value is dropped.
        const auto gap = m_reader.Read<std::int32_t>();
        if (Has(FirstWithPatchChannelGap))
            m_project.PatchChannelGap.Store(gap);
        // Read in a statement of its own, because the order in which arguments are evaluated is
        // not fixed and two reads in one call could swap the identifiers.
        const Uuid scene = m_reader.ReadUuid();
        ProjectReading::SetCurrentItems(m_project, scene, m_reader.ReadUuid());
    }

    Project& m_project;
    ProjectDeserializationContext& m_context;
    StreamReader& m_reader;
};

// The counterpart of ProjectStreamReader: a change to the fields, their order or their gates in
// one of them has to be made in the other as well.
class ProjectStreamWriter {
public:
    ProjectStreamWriter(const Project& project, ProjectSerializationContext& context, StreamWriter& writer)
        : m_project(project), m_context(context), m_writer(writer) {}

    void Write() {
        WriteSettings();
        WriteLists();
        m_project.PatchStartAddress.WriteBinary(m_context, m_writer);
        m_project.PatchFixtureOverlap.Save(m_writer);
        // Older versions get a 0 here rather than nothing, since the reader takes the field from
        // every stream.
        m_writer.Write(Has(FirstWithPatchChannelGap) ? m_project.PatchChannelGap.Get() : 0);
        // An empty reference is written as the nil identifier, which the reader takes as no
        // current item.
        m_writer.WriteFields(IdentifierOf(m_project.CurrentScene), IdentifierOf(m_project.CurrentDrawingLayer));
    }

private:
    bool Has(FileVersion first) const { return m_context.Version() >= first; }

    void WriteSettings() {
        SaveAll(m_writer, m_project.ProjectName, m_project.ProjectLocation, m_project.ProjectDate,
                m_project.ClientName);
        const Ref<ImageStoredImage>& logo = m_project.DrawingLogo.Get();
        m_writer.Write(logo != nullptr);
        if (logo)
            ImageStoredImage::WriteStream(*logo, m_context, m_writer);
        SaveAll(m_writer, m_project.AuthorName, m_project.VersionName);
        m_project.RenderingSettings->WriteStream(m_context, m_writer);
        WithCommandSettings(m_project, [&](const auto&... settings) { SaveAll(m_writer, settings...); });
        if (Has(FirstWithPreviewSize))
            SaveAll(m_writer, m_project.PreviewWidth, m_project.PreviewHeight);
        m_project.UISettings.WriteStream(m_writer);
    }

    void WriteLists() {
        WriteList(m_project.Layers);
        WriteList(m_project.FilterSets);
        // With a cap of 2 in the context, a project of 5 universes is written with its first 2
        // available ones; a negative cap lets all of them through.
        WriteList(m_project.Universes, CountWrittenUniverses(m_project, m_context));
        WriteList(m_project.PlotStyles);
        WriteList(m_project.SimulatorViews);
        WriteList(m_project.CameraPositions);
        WriteList(m_project.Scenes);
        if (Has(FirstWithVideoInputs))
            WriteList(m_project.VideoInputs);
        WriteList(m_project.VideoPlayers);
        if (Has(FirstWithTextureGenerators))
            WriteList(m_project.TextureGenerators);
        WriteList(m_project.Materials);
        WriteList(m_project.Selectables);
        WriteList(m_project.Filters);
        WriteList(m_project.Gobos);
        WriteList(m_project.FrameLists);
        WriteList(m_project.Snapshots);
        WriteList(m_project.Plots);
        WriteList(m_project.Reports);
    }

    /// Leaves out the nodes that the target version cannot hold.
    template <typename Node>
    void WriteList(const DocumentNodeList<Node>& list, std::size_t limit = SIZE_MAX) {
        // The count goes in front of the nodes, so they are picked first: of 5 nodes with one that
        // is not available, the count must say 4.
        std::vector<const Node*> nodes;
        for (const Node& node : list) {
            // The limit counts the nodes that are kept, not those that were looked at.
            if (nodes.size() < limit && IsAvailable(node))
                nodes.push_back(&node);
        }
        m_writer.WriteCount(nodes.size());
        for (const Node* node : nodes) {
            if constexpr (std::same_as<Node, VideoInput> || std::same_as<Node, VideoPlayer>)
                node->WriteBinary(m_context, m_writer);
            else
                node->WriteStream(m_context, m_writer);
        }
    }

    template <typename Node>
    bool IsAvailable(const Node& node) const {
        // Settled at compile time for each node class. A class with neither method is written to
        // every version.
        if constexpr (requires { node.IsAvailable(m_context); })
            return node.IsAvailable(m_context);
        else if constexpr (requires { node.SupportsFileVersion(m_context); })
            return node.SupportsFileVersion(m_context);
        else
            return true;
    }

    const Project& m_project;
    ProjectSerializationContext& m_context;
    StreamWriter& m_writer;
};

void ReadPlainBody(Project& project, ProjectDeserializationContext& context, StreamReader& reader) {
    ProjectStreamReader(project, context, reader).Read();
    // The body must end where the stream ends, so one more byte that can be read is an error.
    if (reader.ReadSome(nullptr, 1) != 0)
        context.SetError();
}

void ReadCompressedBody(Project& project, ProjectDeserializationContext& context, StreamReader& source) {
    Core::IO::InflateStreamReader reader(source);
    ProjectStreamReader(project, context, reader).Read();
    // The question goes to the inflating reader, since the compressed data has an end of its own.
    if (!reader.IsAtSoundEnd())
        context.SetError();
}

} // namespace

std::unique_ptr<Project> Project::ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                             Status* status, const Ref<Core::IO::File>& source) {
    // The leading flag that WriteStream was given has no part in reading.
    reader.Skip(sizeof(bool));
    const std::uint32_t version = reader.ReadUInt32();
    // Refused before SetVersion, so the context does not take on a version that the readers do not
    // know.
    if (version > ProjectSerializationContext::LatestVersion)
        return RefuseProject(Status::TooNew, status);
    context.SetVersion(static_cast<FileVersion>(version));
    // Read only to get past them.
    if (context.Version() >= FirstWithText) {
        reader.ReadString();
        reader.Skip(sizeof(bool));
    }
    if (context.Failed(reader))
        return RefuseProject(Status::Damaged, status);

    const auto readBody = context.Version() >= FirstCompressed ? ReadCompressedBody : ReadPlainBody;
    return ProjectReading::Run(context, source, status, [&](Project& project) { readBody(project, context, reader); });
}

void Project::WriteStream(const Project& project, ProjectSerializationContext& context, StreamWriter& writer,
                          bool leadingFlag) {
    // Nothing has been written at this point, and the error in the context is the only sign of the
    // refusal.
    if (context.Version() < OldestWritten || context.Version() > ProjectSerializationContext::LatestVersion)
        return context.SetError();

    // Held to the end, so that the lists stay the same between their counts and their nodes.
    const ReadGuard guard(project);
    writer.WriteFields(leadingFlag, context.Version());
    if (context.Version() >= FirstWithText)
        writer.WriteFields(context.Text, context.Flag);
    // The fields above stay uncompressed, as a reader needs the version to know how to read the
    // rest.
    if (context.Version() >= FirstCompressed) {
        Core::IO::DeflateStreamWriter compressor(writer, CompressionLevel);
        ProjectStreamWriter(project, context, compressor).Write();
        // Must come before the check below, since the last of the compressed data goes out here
        // and may fail as well.
        compressor.Finish();
        context.Failed(compressor);
    } else {
        ProjectStreamWriter(project, context, writer).Write();
        context.Failed(writer);
    }
}

} // namespace Model::Base
