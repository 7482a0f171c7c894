#pragma once

#include "Core/Types/Color.h"
#include "Core/Types/Composite/Vector2f.h"
#include "Core/Types/Composite/Vector3f.h"
#include "Core/Vocabulary.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Interoperability::LightWave {

class ImportConveyor;
class Statement;

/// Reads an OBJ model with the MTL libraries that it names, and hands its geometry to a conveyor. A statement that
/// makes no sense is reported and skipped. An importer serves one import, on one thread; by itself it says nothing.
class Importer {
public:
    enum class Source { File = 0, Resource = 1 };
    enum class Level : std::uint8_t { Information = 0, Problem = 1 };

    struct Material {
        String Name;
        Color Ambient{255, 255, 255};
        Color Diffuse{255, 255, 255};
        Color Specular{255, 255, 255};
        Ref<Image> DiffuseTexture = nullptr;
        Vector2f TextureScale{1, 1};
    };

    virtual ~Importer() = default;

    /// `name` is a path, or the name of a built-in file. False when it cannot be opened or the import is cancelled.
    bool Load(Source source, const String& name, ImportConveyor& conveyor);

    /// How many triangles and quads, and how many line segments, the conveyor has been given.
    std::uint32_t GetFaceCount() const { return m_faceCount; }
    std::uint32_t GetLineCount() const { return m_lineCount; }

protected:
    /// Asked before each line.
    virtual bool IsCancelled() { return false; }

    virtual void Report(Level /*level*/, const String& /*message*/) {}

    /// Called after each file, and about once a second within a long model.
    virtual void Progress() {}

private:
    /// The indices of a corner, from 1.
    struct FaceVertex {
        static constexpr std::int32_t NotGiven = -1;

        std::int32_t Position = NotGiven;
        std::int32_t TextureCoordinate = NotGiven;
        std::int32_t Normal = NotGiven;
    };

    bool ReadSource(const String& name, const std::function<bool(StreamReader&)>& parse);
    bool ReadStatements(StreamReader& reader, const std::function<void(const Statement&)>& handle);
    void ReportLine(const String& message, const Statement& statement);

    /// False, with a report, unless the statement has from `least` to `most` arguments.
    bool HasArguments(const Statement& statement, std::size_t least, std::size_t most, const String& message);

    // The model

    bool ParseModel(StreamReader& reader, const String& folder);
    void ParseModelStatement(const Statement& statement, const String& folder);
    void UseMaterial(const String& name);
    void ParseLine(const Statement& statement);
    void ParseFace(const Statement& statement);
    static FaceVertex ParseFaceVertex(std::u16string_view token);
    template <std::size_t Count>
    void AddFace(const std::array<FaceVertex, Count>& corners, bool withNormals, const Statement& statement);

    // Material libraries

    void LoadMaterialLibrary(const String& path);
    bool ParseMaterialLibrary(StreamReader& reader, const String& folder);
    void ParseReflection(const Statement& statement, Material* material);
    void ParseTexture(const Statement& statement, Material& material, const String& folder);

    Source m_source = Source::File;
    ImportConveyor* m_conveyor = nullptr;
    std::vector<Vector3f> m_positions;
    std::vector<Vector2f> m_textureCoordinates;
    std::vector<Vector3f> m_normals;
    std::deque<Material> m_materials;
    const Material* m_currentMaterial = nullptr;
    std::uint32_t m_faceCount = 0;
    std::uint32_t m_lineCount = 0;
};

} // namespace Interoperability::LightWave
