#pragma once

#include "Gx/Device/PrimitiveRenderer.h"
#include "Gx/Overlays/RenderInstanceList.h"
#include "Model/Base/Scene/Objects/Object.h"
#include "Model/Plots/SymbolInformation.h"

namespace Model::Base {
class Fixture;
class LightingFixture;
class Object;
class Symbol;
} // namespace Model::Base

namespace UI::Gx {

struct PlotSymbolRenderInstance {
    static constexpr std::uint32_t ExtensionKind = 6;

    enum class Kinds { LightingFixture, OtherFixture, Symbol };

    Kinds Kind;
    Model::Base::Object& Node;
};

/// Draws the flat symbols of fixtures and of symbol objects, with the texts in and around them. Needs the render lock
/// and the document read lock.
class PlotSymbolRenderer {
public:
    /// How one symbol is drawn.
    struct Look {
        Color Edges;
        Color Fill;
        Color Labels;
        float LineWidth = 1; ///< Pixels.
        bool FlipLabels = false;
    };

    /// Where a symbol's shapes and texts go.
    struct Target {
        CommandRecorder& Recorder; ///< With its depth mode and, for picking, its id set.
        const RenderingContext& Context;
        Support::PrimitiveBuffer& Labels; ///< The caller draws it afterwards.
        Support::PrimitiveBuffer::DrawState LabelState;
    };

    /// What all symbols with equal shapes share. Either buffer may be null.
    struct SymbolMesh {
        Ref<VertexBuffer> Vertices; ///< The triangles, and then the lines.
        std::uint32_t TriangleVertexCount = 0;
        std::uint32_t LineVertexCount = 0;
        Ref<VertexBuffer> WideLines;
        std::uint32_t WideLineVertexCount = 0;
    };

    explicit PlotSymbolRenderer(RenderResources& resources) : m_resources(resources), m_primitives(resources) {}

    /// Does nothing when the node has its instance.
    void AddInstance(Model::Base::Object& node, PlotSymbolRenderInstance::Kinds kind) { m_instances.Add({kind, node}); }

    /// For the two picking modes, the ghost and the forward pass.
    void Render(CommandRecorder& recorder, const RenderingContext& context);

    /// The symbol is turned to face the context's kind of view before `matrix` applies. In a front view its points keep
    /// their x and y. It leaves the recorder with another program, buffer, object matrix and constants.
    void DrawSymbol(const Target& target, const Matrix4f& matrix, const Model::Plots::PlotSymbol& symbol,
                    const Look& look, const Model::Plots::SymbolInformation& information = {});

    const SymbolMesh& GetSymbolMesh(const Model::Plots::PlotSymbol& symbol);

private:
    void DrawLightingFixture(const Target& target, const Model::Base::LightingFixture& fixture);
    void DrawFixtureSymbol(const Target& target, const Model::Base::Fixture& fixture);
    void DrawFixtureUnitLabel(const Target& target, const Model::Base::LightingFixture& fixture);
    void DrawFixturePowerLocation(const Target& target, const Model::Base::LightingFixture& fixture);
    void DrawSymbolObject(const Target& target, const Model::Base::Symbol& object);

    void DrawShapes(const Target& target, const SymbolMesh& mesh, const Look& look);
    void DrawLabels(const Target& target, const Matrix4f& matrix, const Model::Plots::PlotSymbol& symbol,
                    const Look& look, const Model::Plots::SymbolInformation& information);

    RenderResources& m_resources;
    std::unordered_map<std::uint32_t, SymbolMesh> m_meshes;
    RenderInstanceList<PlotSymbolRenderInstance> m_instances;
    Support::PrimitiveBuffer m_labels;
    PrimitiveRenderer m_primitives;
};

} // namespace UI::Gx
