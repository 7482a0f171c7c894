/*
 * Changes a project's selection by what the selected nodes have in common or how they relate to
 * others. Most operations run in two steps under one write guard: they gather keys, joined trusses
 * or tube positions first, and then walk the project with `SelectWhere`, which selects the nodes
 * that pass a test. That walk also brings the groups it leaves into line with their members.
 * Gathering first matters, because nodes selected during the walk must not widen the criterion.
 */
#include "Model/Operations/Selecting/SelectionByCriteria.h"

#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"
#include "Model/Base/Scene/Objects/Group.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Operations/Selecting/LightingFixtureLocator.h"
#include "Model/Operations/Selecting/TrussJoints.h"

#include <unordered_set>

namespace Model::Operations {
namespace {

constexpr bool WithAnnotation = true;

class SynchronizedGroupSelectionOperationBase : public Base::ProjectVisitor {
public:
    // Runs after the members have been visited, so it sees their new state. With three members,
    // three selected ones select the group and none deselects it, while one or two leave it as it
    // was.
    void LeaveGroup(Base::Selectable& group) final {
        const auto& members = static_cast<Base::Group&>(group).Members;
        const std::size_t selected =
            members.CountIf([](const Base::Selectable& member) { return member.Selected.Get(); });
        if (selected == members.GetCount() && !group.Selected.Get())
            group.SetSelected(true);
        else if (selected == 0 && group.Selected.Get())
            group.SetSelected(false);
    }
};

/// Selects the nodes of a class that pass a test.
template <typename Node, typename Test>
void SelectWhere(Base::Project& project, Test test) {
    struct Selector final : SynchronizedGroupSelectionOperationBase {
        explicit Selector(Test& test) : Passes(test) {}

        using ProjectVisitor::Visit;
        void Visit(Node& node) override {
            if (Passes(node))
                node.SetSelected(true, WithAnnotation);
        }

        // Refers to the parameter of `SelectWhere`, which outlives the selector.
        Test& Passes;
    } selector(test);
    project.Accept(selector);
}

/// The keys of the selected nodes of a class, without the empty key.
template <typename Node, typename KeyOf>
auto CollectKeys(const Base::Project& project, KeyOf keyOf) {
    using Key = std::decay_t<std::invoke_result_t<KeyOf, Node&>>;
    std::unordered_set<Key> keys;
    ForEach<Node>(project, FilterModes::Selected, [&](Node& node) { keys.insert(std::invoke(keyOf, node)); });
    // Without this, one selected object that has no layer, say, would select every other object
    // without one.
    keys.erase(Key());
    return keys;
}

// Selects the nodes whose key equals that of a selected node. `keyOf` must give equal keys for
// nodes that belong together, and a default-constructed key for a node that has nothing to
// compare.
template <typename Node, typename KeyOf>
void SelectAlike(Base::Project& project, KeyOf keyOf) {
    const Base::WriteGuard guard(project);
    const auto keys = CollectKeys<Node>(project, keyOf);
    SelectWhere<Node>(project, [&](Node& node) { return keys.contains(keyOf(node)); });
}

} // namespace

void SelectByLayerOperation::Run(Base::Project& project) {
    SelectAlike<Base::Object>(project, [](const Base::Object& object) { return object.Layer.Get(); });
}

void SelectByFixtureTypeOperation::Run(Base::Project& project) {
    SelectAlike<Base::Fixture>(project, [](const Base::Fixture& fixture) { return fixture.LibraryIdentifier; });
}

void SelectByDrawingBlockNameOperation::Run(Base::Project& project) {
    const Base::WriteGuard guard(project);
    const auto nameOf = [](const Base::Static& object) {
        // The key owns its text, because the lowered string is a temporary that a mere view would
        // outlive.
        return std::u16string(object.DrawingBlock.Get().ToLower().View());
    };
    const auto names = CollectKeys<Base::Static>(project, nameOf);
    SelectWhere<Base::Static>(
        project, [&](const Base::Static& object) { return !object.Selected.Get() && names.contains(nameOf(object)); });
}

void SelectMotionControlledOperation::Run(Base::Project& project) {
    const Base::WriteGuard guard(project);
    // The carriers become pointers to `Object` so that they compare with what `MotionFixture`
    // yields. `CollectKeys` drops null, so objects without a carrier do not match.
    const auto carriers = CollectKeys<Base::MotionFixture>(
        project, [](Base::MotionFixture& carrier) { return static_cast<const Base::Object*>(&carrier); });
    SelectWhere<Base::Object>(
        project, [&](const Base::Object& object) { return carriers.contains(object.MotionFixture.Get()); });
}

void SelectAdjacentTrussOperation::Run(Base::Project& project) {
    const Base::WriteGuard guard(project);
    // The set holds the selected trusses too, which the test below passes over.
    const auto joined = FindJoinedTrusses(project);
    SelectWhere<Base::Truss>(
        project, [&](const Base::Truss& truss) { return !truss.Selected.Get() && joined.contains(&truss); });
}

void SelectByTrussOperation::Run(Base::Project& project) {
    const Base::WriteGuard guard(project);
    // Made once for the whole walk, since building it visits every truss.
    const auto locator = LightingFixtureLocator::Create(project);
    SelectWhere<Base::LightingFixture>(project, [&](const Base::LightingFixture& fixture) {
        // A fixture that is already selected needs no search, and the null pointer makes the test
        // fail for it.
        const Base::Truss* truss = fixture.Selected.Get() ? nullptr : locator->FindTruss(fixture);
        return truss && truss->Selected.Get();
    });
}

void SelectOnlyAnnotationsOperation::Run(Base::Project& project) {
    const Base::WriteGuard guard(project);
    // Labels come first, because the second loop deselects the hosts that this one asks about. A
    // label that was selected without its host stays selected.
    ForEach<Base::Annotation>(project, FilterModes::All, [](Base::Annotation& annotation) {
        if (!annotation.Selected.Get() && annotation.GetHost().Selected.Get())
            annotation.SetSelected(true);
    });
    ForEach<Base::Object>(project, FilterModes::All, [](Base::Object& object) {
        if (object.Selected.Get() && !IsAnnotation(object))
            object.SetSelected(false);
    });
}

} // namespace Model::Operations
