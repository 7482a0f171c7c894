#include "Model/Base/Document/DocumentNodePropertiesTrigger.h"
#include "Model/Base/Document/DocumentPropertiesTrigger.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "Tests/Model/Base/Scene/Objects/SceneTest.h"

#include <string>

namespace Model::Base {
namespace {

using Row = DocumentPropertiesTrigger::Row;
constexpr NodeKind AnyKind = DocumentPropertiesTrigger::AnyKind;

/// Notes the name of every trigger that fires, with a star for one that fires for an undo or a redo.
class TriggerRecord final : private DocumentTriggerHandler {
public:
    ~TriggerRecord() {
        for (const auto& [name, trigger] : m_triggers)
            trigger->RemoveAllNodes();
    }

    void Watch(DocumentNode& node, const char* name, std::vector<Row> rows) {
        Register(node, name, MakeRef<DocumentPropertiesTrigger>(Handler(), std::move(rows)));
    }
    void WatchOwn(DocumentNode& node, const char* name, std::vector<PropertyId> ids) {
        Register(node, name, MakeRef<DocumentNodePropertiesTrigger>(Handler(), std::move(ids)));
    }

    /// The names since the last call.
    std::vector<std::string> Take() { return std::exchange(m_fired, {}); }

private:
    DocumentTriggerHandler& Handler() { return *this; }

    void Register(DocumentNode& node, const char* name, Ref<DocumentTrigger> trigger) {
        trigger->AddNode(node);
        m_triggers.emplace_back(name, std::move(trigger));
    }

    void Fire(const DocumentTrigger& trigger, bool fromUndo) override {
        const auto watched = std::ranges::find(m_triggers, &trigger, [](const auto& each) { return &*each.second; });
        m_fired.push_back(watched->first + (fromUndo ? "*" : ""));
    }

    std::vector<std::pair<std::string, Ref<DocumentTrigger>>> m_triggers;
    std::vector<std::string> m_fired;
};

/// Three statics in the root list, and triggers on the project for what the selection commands change, besides one
/// on the first static for its own selection.
struct SelectionTriggerTest : SceneTest {
    SelectionTriggerTest() {
        record.Watch(project, "attached",
                     {{Static::Kind, DocumentNode::AttachmentId}, {Group::Kind, DocumentNode::AttachmentId}});
        record.Watch(project, "selected", {{AnyKind, Selectable::SelectedId}});
        record.Watch(project, "highlighted", {{AnyKind, Selectable::HighlightedId}});
        record.Watch(project, "appearance", {{AnyKind, Object::AppearanceChangedId}});
        record.Watch(project, "members", {{Group::Kind, Group::MembersId}});
        record.WatchOwn(project, "roots", {Project::SelectablesId});
        record.WatchOwn(project, "undo state", {Document::UndoStateId});
        record.WatchOwn(project, "scene", {Project::SceneChangedId});
        record.WatchOwn(a, "a selected", {Selectable::SelectedId});
    }

    Static& a = AddCube();
    Static& b = AddCube();
    Static& c = AddCube();
    TriggerRecord record;
};

// Attachments fire at once; every other trigger fires once, at the end of the write, in the order in which a change
// first matched it, and a change matches the triggers of its ancestors before its own node's.
TEST_F(SelectionTriggerTest, EachCommandFiresItsTriggersOnceInTheOrderOfTheirFirstChange) {
    using Fired = std::vector<std::string>;
    {
        const WriteGuard guard(project);
        Selection::SetVisitor selectAll(true, false);
        project.Accept(selectAll);
    }
    EXPECT_EQ(record.Take(), (Fired{"selected", "a selected"}));

    // The group comes into the root list, then each static moves into it and is attached there, then the selection
    // is cleared and the group selected with its members.
    Selection::GroupSelected(project);
    EXPECT_EQ(record.Take(), (Fired{"attached", "attached", "attached", "attached", "roots", "appearance", "members",
                                    "selected", "a selected", "undo state", "scene"}));

    // Each member leaves the group, is attached in the root list and selected; then the group is detached, which
    // clears its flags.
    Selection::UngroupSelected(project);
    EXPECT_EQ(record.Take(), (Fired{"attached", "attached", "attached", "attached", "members", "appearance", "roots",
                                    "selected", "a selected", "highlighted", "undo state", "scene"}));

    // Detaching a static clears its flags before it announces its attachment.
    Selection::DeleteSelected(project);
    EXPECT_EQ(record.Take(), (Fired{"attached", "attached", "attached", "selected", "a selected", "highlighted",
                                    "appearance", "roots", "undo state", "scene"}));

    Undo();
    EXPECT_EQ(record.Take(),
              (Fired{"attached*", "attached*", "attached*", "appearance*", "roots*", "undo state*", "scene*"}));

    Redo();
    EXPECT_EQ(record.Take(), (Fired{"attached*", "attached*", "attached*", "selected*", "a selected*", "highlighted*",
                                    "appearance*", "roots*", "undo state*", "scene*"}));
    EXPECT_TRUE(project.Selectables.IsEmpty());
}

} // namespace
} // namespace Model::Base
