#pragma once

#include "Model/Base/Project/ProjectClasses.h"

#include <cstdint>
#include <functional>
#include <type_traits>

namespace Model::Base {

/// The base of every walk over a project. A class that a visitor does not handle is visited as the more general one, so
/// overriding the `Object` operation alone meets every placed object.
class ProjectVisitor {
public:
    /// Which selectables are visited.
    enum class FilterModes : std::int32_t {
        All = 0,
        Selected = 1,
        NotSelected = 2,
        Highlighted = 3,
        Marked = 4,
        NotMarked = 5
    };

    /// Which of the project's lists are walked.
    enum class Scopes : std::int32_t { Project = 0, ObjectsAndViews = 1, Objects = 2 };

    explicit ProjectVisitor(FilterModes filterMode = FilterModes::All, Scopes scope = Scopes::Project)
        : FilterMode(filterMode), Scope(scope) {}
    virtual ~ProjectVisitor() = default;

    FilterModes FilterMode;
    Scopes Scope;

    /// Whether the filter mode accepts the selectable.
    bool Matches(const Selectable& selectable) const;

    /// False for a walk that has no use for the wheels and slot frames of fixtures, whose filters and gobos it then
    /// skips.
    virtual bool VisitsFixtureFrames() const { return true; }
    /// False for a walk that has no use for the materials that objects refer to. The project's own list of materials is
    /// walked all the same.
    virtual bool VisitsObjectMaterials() const { return true; }

    // Around every selectable, whether it matches or not.

    virtual bool EnterGroup(Selectable&) { return true; }
    virtual bool Enter(Selectable&) { return true; }
    virtual void LeaveGroup(Selectable&) {}
    virtual void Leave(Selectable&) {}

    // Classes with no more general one. The default does nothing.

    virtual void Visit(Group&) {}
    virtual void Visit(Object&) {}
    virtual void Visit(SimulatorView&) {}
    virtual void Visit(VideoInput&) {}
    virtual void Visit(VideoPlayer&) {}
    virtual void Visit(TextureGenerator&) {}
    virtual void Visit(Material&) {}
    virtual void Visit(FrameList&) {}
    virtual void Visit(Filter&) {}
    virtual void Visit(Gobo&) {}
    virtual void Visit(LightingFixtureWheel&) {}
    virtual void Visit(Reports::Report&) {}
    virtual void Visit(Plots::Plot&) {}
    virtual void Visit(Plots::PlotItem&) {}

    // The default visits these as an `Object`.

    virtual void Visit(Annotation& annotation);
    virtual void Visit(Camera& camera);
    virtual void Visit(Fixture& fixture);
    virtual void Visit(Measure& measure);
    virtual void Visit(ReportItem& reportItem);
    virtual void Visit(Smoke& smoke);
    virtual void Visit(Static& object);
    virtual void Visit(Symbol& symbol);
    virtual void Visit(Truss& truss);
    virtual void Visit(Wizards::Wizard& wizard);

    // The default visits these as a `Fixture`.

    virtual void Visit(LightingFixture& lightingFixture);
    virtual void Visit(LightingShape& lightingShape);
    virtual void Visit(MotionFixture& motionFixture);
    virtual void Visit(WaterJetFixture& waterJetFixture);

    // The default visits these as a `Wizard`.

    virtual void Visit(Wizards::Actor& actor);
    virtual void Visit(Wizards::Arch& arch);
    virtual void Visit(Wizards::BlackBox& blackBox);
    virtual void Visit(Wizards::Box& box);
    virtual void Visit(Wizards::Curtain& curtain);
    virtual void Visit(Wizards::Cylinder& cylinder);
    virtual void Visit(Wizards::CylinderHull& cylinderHull);
    virtual void Visit(Wizards::FlatScreen& flatScreen);
    virtual void Visit(Wizards::Panel& panel);
    virtual void Visit(Wizards::Proscenium& proscenium);
    virtual void Visit(Wizards::Speaker& speaker);
    virtual void Visit(Wizards::SphereHull& sphereHull);
    virtual void Visit(Wizards::StageDeck& stageDeck);
    virtual void Visit(Wizards::Staircase& staircase);
    virtual void Visit(Wizards::Triangle& triangle);

    // The default visits these as a `PlotItem`.

    virtual void Visit(Plots::PlotLayerKey& plotLayerKey);
    virtual void Visit(Plots::PlotView& plotView);
};

/// Whether a walk for `Node` alone has to go through the wheels and slot frames of fixtures, which hold nothing else.
template <typename Node>
inline constexpr bool IsFixtureFrameNode = std::is_same_v<Node, FrameList> || std::is_same_v<Node, Filter> ||
                                           std::is_same_v<Node, Gobo> || std::is_same_v<Node, LightingFixtureWheel>;

/// A visitor that calls a function for every `Node`, which is one of the classes above.
///
///     FunctionVisitor<Fixture> visitor([&](Fixture& fixture) { ... }, ProjectVisitor::FilterModes::Selected);
template <typename Node>
class FunctionVisitor final : public ProjectVisitor {
public:
    explicit FunctionVisitor(std::function<void(Node&)> function, FilterModes filterMode = FilterModes::All,
                             Scopes scope = Scopes::Project)
        : ProjectVisitor(filterMode, scope), m_function(std::move(function)) {}

    using ProjectVisitor::Visit;
    void Visit(Node& node) override { m_function(node); }

    bool VisitsFixtureFrames() const override { return IsFixtureFrameNode<Node>; }
    bool VisitsObjectMaterials() const override { return std::is_same_v<Node, Material>; }

private:
    std::function<void(Node&)> m_function;
};

} // namespace Model::Base
