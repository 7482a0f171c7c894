/*
 * Reads a text model and its material libraries line by line and passes lines and faces to an
 * `ImportConveyor` as they occur. `Load` sets the source and the conveyor that the rest works
 * with, so it comes first; `ReadSource` opens the data, and `ReadStatements` drives the parsing of
 * both kinds of file. Positions, texture coordinates, normals and materials pile up in lists,
 * where later statements look them up by index or name. Broken statements are reported with their
 * line number and do not stop the import, while a cancel or a model that cannot be opened makes
 * `Load` return false.
 */
#include "Interoperability/LightWave/Importer.h"

#include "Core/IO/File.h"
#include "Core/IO/FileStreamReader.h"
#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/Paths.h"
#include "Core/Imaging/Image.h"
#include "Core/Process.h"
#include "Interoperability/LightWave/ImportConveyor.h"
#include "Interoperability/LightWave/Statement.h"
#include "Platform/System/Clock.h"

#include <algorithm>
#include <limits>

namespace Interoperability::LightWave {
namespace {

constexpr std::uint32_t LinesBetweenClockChecks = 1000;
constexpr std::uint32_t ProgressIntervalMilliseconds = 1000;
constexpr std::size_t AnyNumber = std::numeric_limits<std::size_t>::max();

/// The item with an index from 1, if there is one.
template <typename Item>
std::optional<Item> ItemAt(const std::vector<Item>& items, std::int32_t index) {
    // Of three items, 1 gives the first and 3 the last, while 0, -1 and 4 give nothing. The lists
    // grow during parsing, so an item has to come before the statement that refers to it.
    if (index < 1 || static_cast<std::size_t>(index) > items.size())
        return std::nullopt;
    return items[static_cast<std::size_t>(index) - 1];
}

/// The path of a file that a statement names.
String PathInFolder(const String& folder, String name) {
    // Names may be written with backslashes: `maps\wood.png` in `models` becomes
    // `models/maps/wood.png`.
    return Core::IO::CombinePath(folder, name.ReplaceCharacter(u'\\', u'/'));
}

} // namespace

bool Importer::Load(Source source, const String& name, ImportConveyor& conveyor) {
    m_source = source;
    m_conveyor = &conveyor;
    Report(Level::Information, Format("Loading model file '{0}'..", name));
    // Names inside the model are taken from the model's own folder.
    return ReadSource(name, [&](StreamReader& reader) { return ParseModel(reader, Core::IO::GetParentPath(name)); });
}

bool Importer::ReadSource(const String& name, const std::function<bool(StreamReader&)>& parse) {
    const auto run = [&](StreamReader& reader) {
        const bool completed = parse(reader);
        Progress();
        return completed;
    };
    if (m_source == Source::Resource) {
        if (const Core::EmbeddedFile* file = Core::Process::FindEmbeddedFileByName(name)) {
            Core::IO::MemoryStreamReader reader(file->Data);
            return run(reader);
        }
        Report(Level::Problem, Format("Failed to locate resource '{0}'.", name));
    } else if (m_source == Source::File) {
        Core::IO::File file(name);
        Core::IO::FileStreamReader reader(file);
        if (reader.EnsureOpen())
            return run(reader);
        Report(Level::Problem, Format("Failed to read file '{0}'.", name));
    }
    return false;
}

bool Importer::ReadStatements(StreamReader& reader, const std::function<void(const Statement&)>& handle) {
    for (std::uint32_t lineNumber = 1; !reader.HasError() && reader.GetRemaining() != 0; ++lineNumber) {
        // Asked before every statement of models and libraries alike, so a cancel does not wait
        // for the end of the data.
        if (IsCancelled())
            return false;
        handle(Statement(reader.ReadLine(), lineNumber));
    }
    return true;
}

void Importer::ReportLine(const String& message, const Statement& statement) {
    Report(Level::Problem, Format(message, statement.LineNumber()));
}

bool Importer::HasArguments(const Statement& statement, std::size_t least, std::size_t most, const String& message) {
    const std::size_t count = statement.Arguments().size();
    const bool fits = count >= least && count <= most;
    if (!fits)
        ReportLine(message, statement);
    return fits;
}

bool Importer::ParseModel(StreamReader& reader, const String& folder) {
    std::uint32_t lastProgress = Platform::Clock::TickCount();
    const bool completed = ReadStatements(reader, [&](const Statement& statement) {
        // The line number is tested first, so the clock is read at most once in 1000 lines to
        // decide this.
        if (statement.LineNumber() % LinesBetweenClockChecks == 0 &&
            Platform::Clock::TickCount() - lastProgress > ProgressIntervalMilliseconds) {
            Progress();
            lastProgress = Platform::Clock::TickCount();
        }
        ParseModelStatement(statement, folder);
    });
    // This also runs after a cancel, so the conveyor can close what it began. A source that cannot
    // be opened never gets here.
    m_conveyor->Finish();
    return completed;
}

void Importer::ParseModelStatement(const Statement& statement, const String& folder) {
    const std::u16string_view keyword = statement.Keyword();
    if (keyword == u"mtllib") {
        if (HasArguments(statement, 1, 1, "Broken material library 'mtllib' statement on line {0}.")) {
            LoadMaterialLibrary(PathInFolder(folder, statement.Arguments()[0]));
            Progress();
        }
    } else if (keyword == u"usemtl") {
        if (HasArguments(statement, 1, 1, "Broken material reference 'usemtl' statement on line {0}."))
            UseMaterial(statement.Arguments()[0]);
    } else if (keyword == u"g") {
        m_conveyor->BeginGroup(statement.Rest());
        // A material does not carry over into the next group: its faces have none until a `usemtl`
        // follows.
        m_currentMaterial = nullptr;
    } else if (keyword == u"v") {
        if (HasArguments(statement, 3, 3, "Broken vertex 'v' statement on line {0}."))
            m_positions.push_back(statement.ParseVector3f());
    } else if (keyword == u"vt") {
        if (HasArguments(statement, 2, 3, "Broken or unsupported texture coordinate 'vt' statement on line {0}."))
            m_textureCoordinates.push_back(statement.ParseVector2f());
    } else if (keyword == u"vn") {
        if (HasArguments(statement, 3, 3, "Broken normal 'vn' statement on line {0}."))
            m_normals.push_back(statement.ParseVector3f());
    } else if (keyword == u"l") {
        if (HasArguments(statement, 2, AnyNumber, "Broken or unsupported line 'l' statement on line {0}."))
            ParseLine(statement);
    } else if (keyword == u"f") {
        if (HasArguments(statement, 3, AnyNumber, "Broken or unsupported face 'f' statement on line {0}."))
            ParseFace(statement);
    }
}

void Importer::UseMaterial(const String& name) {
    // The first material of that name wins, and its library must have been read before this
    // statement. An unknown name clears the current material, so that faces do not take on the
    // previous one.
    const auto found = std::ranges::find(m_materials, name, &Material::Name);
    m_currentMaterial = found != m_materials.end() ? &*found : nullptr;
    if (!m_currentMaterial)
        Report(Level::Problem, Format("Missing material '{0}'.", name));
}

// Splits a corner into position, texture coordinate and normal. `7//3` gives position 7 and normal
// 3 without a texture coordinate, and `7` alone leaves the other two at their defaults.
Importer::FaceVertex Importer::ParseFaceVertex(std::u16string_view token) {
    FaceVertex vertex;
    for (std::int32_t* index : {&vertex.Position, &vertex.TextureCoordinate, &vertex.Normal}) {
        const std::u16string_view part = token.substr(0, token.find(u'/'));
        // An empty part keeps the default. Text that is no number becomes 0 instead, an index that
        // `ItemAt` never finds.
        if (!part.empty())
            *index = String(part).ToInt().value_or(0);
        // Takes the slash along, but stops at the end of the token, as `remove_prefix` must not go
        // past it.
        token.remove_prefix(std::min(part.size() + 1, token.size()));
    }
    return vertex;
}

void Importer::ParseLine(const Statement& statement) {
    const auto& tokens = statement.Arguments();
    // Four points give three lines. A bad index costs only the lines that it touches, and each of
    // them is reported.
    for (std::size_t index = 1; index < tokens.size(); ++index) {
        const auto start = ItemAt(m_positions, ParseFaceVertex(tokens[index - 1]).Position);
        const auto end = ItemAt(m_positions, ParseFaceVertex(tokens[index]).Position);
        if (start && end) {
            m_conveyor->AddLine(m_currentMaterial, *start, *end);
            ++m_lineCount;
        } else {
            ReportLine("Broken or unsupported vertex indexes in line 'l' statement on line {0}.", statement);
        }
    }
}

// Resolves every corner before it hands the face over, so the conveyor never receives part of one.
template <std::size_t Count>
void Importer::AddFace(const std::array<FaceVertex, Count>& corners, bool withNormals, const Statement& statement) {
    std::array<Vector3f, Count> positions;
    std::array<Vector3f, Count> normals;
    std::array<Vector2f, Count> texture;
    // The coordinates leave here already scaled: (0.5, 1) at a scale of 2 by 2 becomes (1, 2).
    const Vector2f scale = m_currentMaterial ? m_currentMaterial->TextureScale : Vector2f(1, 1);
    for (std::size_t index = 0; index < Count; ++index) {
        const FaceVertex& corner = corners[index];
        const auto position = ItemAt(m_positions, corner.Position);
        const auto coordinate = ItemAt(m_textureCoordinates, corner.TextureCoordinate);
        const auto normal = ItemAt(m_normals, corner.Normal);
        // An index that was left out is accepted, but one that was given and leads nowhere drops
        // the whole face.
        if (!position || (!coordinate && corner.TextureCoordinate != FaceVertex::NotGiven) ||
            (!normal && corner.Normal != FaceVertex::NotGiven)) {
            ReportLine("Broken or unsupported vertex indexes in face 'f' statement on line {0}.", statement);
            return;
        }
        positions[index] = *position;
        normals[index] = normal.value_or(Vector3f());
        texture[index] = coordinate ? *coordinate * scale : Vector2f();
    }

    if constexpr (Count == 3) {
        if (withNormals)
            m_conveyor->AddTriangleWithNormals(m_currentMaterial, positions, normals, texture);
        else
            m_conveyor->AddTriangle(m_currentMaterial, positions, texture);
    } else {
        if (withNormals)
            m_conveyor->AddQuadWithNormals(m_currentMaterial, positions, normals, texture);
        else
            m_conveyor->AddQuad(m_currentMaterial, positions, texture);
    }
    ++m_faceCount;
}

void Importer::ParseFace(const Statement& statement) {
    std::vector<FaceVertex> corners;
    std::ranges::transform(statement.Arguments(), std::back_inserter(corners), ParseFaceVertex);
    // One corner without a normal is enough for the face to count as one without normals.
    const bool withNormals = std::ranges::count(corners, FaceVertex::NotGiven, &FaceVertex::Normal) == 0;
    if (corners.size() == 4) {
        AddFace<4>({corners[0], corners[1], corners[2], corners[3]}, withNormals, statement);
        return;
    }
    // A fan around the first corner: five corners give 0-1-2, 0-2-3 and 0-3-4. Each triangle is
    // checked and counted by itself, so a bad corner need not cost the others.
    for (std::size_t index = 1; index + 1 < corners.size(); ++index)
        AddFace<3>({corners[0], corners[index], corners[index + 1]}, withNormals, statement);
}

// The outcome of the reading is dropped: without the library the model goes on, and after a cancel
// the model's own loop asks again before its next statement.
void Importer::LoadMaterialLibrary(const String& path) {
    Report(Level::Information, Format("Loading material library '{0}'..", path));
    ReadSource(path, [&](StreamReader& reader) { return ParseMaterialLibrary(reader, Core::IO::GetParentPath(path)); });
}

bool Importer::ParseMaterialLibrary(StreamReader& reader, const String& folder) {
    // The material that the statements fill. It is null until the first good `newmtl` and again
    // after a broken one, so that values meant for the broken one do not end up in its
    // predecessor.
    Material* material = nullptr;
    return ReadStatements(reader, [&](const Statement& statement) {
        if (statement.Keyword() == u"newmtl") {
            material = HasArguments(statement, 1, 1, "Broken material 'newmtl' statement on line {0}.")
                           ? &m_materials.emplace_back(Material{.Name = statement.Arguments()[0]})
                           : nullptr;
        } else if (statement.Keyword() != u"map_Kd") {
            ParseReflection(statement, material);
        } else if (material) {
            ParseTexture(statement, *material, folder);
        }
    });
}

void Importer::ParseReflection(const Statement& statement, Material* material) {
    struct Reflection {
        std::u16string_view Keyword;
        Color Material::*Target;
        const char* Broken;
        const char* Unsupported;
    };
    static constexpr Reflection Reflections[] = {
        {u"Ka", &Material::Ambient, "Broken ambient reflection 'Ka' statement on line {0}.",
         "Unsupported ambient reflection 'Ka' statement on line {0}."},
        {u"Kd", &Material::Diffuse, "Broken diffuse reflection 'Kd' statement on line {0}.",
         "Unsupported diffuse reflection 'Kd' statement on line {0}."},
        {u"Ks", &Material::Specular, "Broken specular reflection 'Ks' statement on line {0}.",
         "Unsupported specular reflection 'Ks' statement on line {0}."}};

    const Reflection* reflection = std::ranges::find(Reflections, statement.Keyword(), &Reflection::Keyword);
    // The order matters: at the end of the table there is no row to take a message from.
    if (reflection == std::end(Reflections) || !HasArguments(statement, 3, 3, reflection->Broken))
        return;
    // `Ks spectral file 1` has three arguments too, so the count alone does not tell it from a
    // colour.
    if (statement.Arguments()[0] == u"spectral")
        ReportLine(reflection->Unsupported, statement);
    else if (material)
        material->*reflection->Target = statement.ParseColor();
}

// `-s 2 3 wood.png` gives a scale of 2 by 3 and the file `wood.png`. If the second value starts
// with a minus sign, the option is passed over and the scale stays as it was.
void Importer::ParseTexture(const Statement& statement, Material& material, const String& folder) {
    const auto& tokens = statement.Arguments();
    // The option needs its two values and a file name after it.
    for (std::size_t index = 0; index + 3 < tokens.size(); ++index)
        if (tokens[index] == u"-s" && !tokens[index + 2].starts_with(u'-'))
            material.TextureScale = {statement.ParseFloat(index + 1), statement.ParseFloat(index + 2)};

    // The first texture that loads is kept. A failed load leaves the pointer null, so a later
    // `map_Kd` gets its turn.
    if (material.DiffuseTexture)
        return;
    const String path = PathInFolder(folder, tokens.empty() ? statement.Keyword() : tokens.back());
    material.DiffuseTexture = Image::LoadFile(path, /*alpha=*/false, /*keep=*/true);
    if (material.DiffuseTexture)
        Report(Level::Information, Format("Loaded texture file '{0}'.", path));
    else
        Report(Level::Problem, Format("Failed to load texture file '{0}'.", path));
}

} // namespace Interoperability::LightWave
