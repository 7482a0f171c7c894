#pragma once

#include "Model/Base/Document/DocumentNodeExtension.h"
#include "UI/Support/ControlPane/ControlPane.h"
#include "UI/Support/ControlPane/FixtureFeatures.h"

#include <functional>
#include <unordered_set>

namespace Model::Base {
class FrameList;
}

namespace UI::Support {

/// The column of wells for selected fixtures that share their features and the contents of their wheels.
///
/// A fixture that leaves the project leaves the window at once, on the writer's thread. So whatever concerns the
/// fixtures needs the document lock, and there may be none.
class ControlPane::FixtureWindow final : public GxUiWindow, private Model::Base::DocumentNodeExtension {
public:
    /// Has the wells that suit `model`, and no fixtures yet.
    FixtureWindow(GxUiWindow& parent, ControlPane& pane, const Model::Base::Fixture& model,
                  const FixtureFeatures& features);
    ~FixtureWindow() override;

    ControlPane& GetPane() const { return m_pane; }
    const FixtureFeatures& GetFeatures() const { return m_features; }
    std::span<Model::Base::Fixture* const> GetFixtures() const { return m_fixtures; }

    /// That of the first fixture, or null.
    const Model::Base::FrameList* GetWheelFrameList(std::size_t wheel) const;

    bool CanAccept(const Model::Base::Fixture& fixture) const;

    /// Does nothing for a fixture that is there already.
    void Add(Model::Base::Fixture& fixture);
    void RemoveIf(const std::function<bool(const Model::Base::Fixture&)>& leaves);

    /// Changes whenever a fixture joins or leaves the window, or a fixture's controllers, patch or modes change. Any
    /// thread may ask.
    std::uint64_t GetRevision() const { return m_revision; }

    /// Has the wells read the fixtures' definitions and values, and enables those that may be used.
    void Update();
    bool IsEnabled() const { return m_isEnabled; }

    // The wells keep what the user has set for a while, so that a slider does not jump back under the hand before a
    // console has answered. Only `Refresh` needs the lock.
    void NoteManualChange();
    void RequestRefresh() { m_isStale = true; }
    bool IsRefreshDue() const;
    void Refresh();

    /// A window is as tall as the tallest beside it, and shows the view below its own wells.
    bool IsSolidAt(Vector2i point) const override;

private:
    template <typename SomeWell, typename... Arguments>
    void AddWellIf(bool wanted, const Arguments&... arguments);
    void AddLightWells(const FixtureFeatures::LightSource& source);
    void AddColourWells(const Model::Base::Fixture& model);
    void AddBeamWells();
    void RefreshState();
    void Released(Model::Base::DocumentNode& node) override;
    void NodeChanged(Model::Base::DocumentNode& node, Model::Base::PropertyId id, bool fromUndo) override;
    void DescendantChanged(Model::Base::DocumentNode& changed, Model::Base::PropertyId id, bool fromUndo) override;

    ControlPane& m_pane;
    const FixtureFeatures& m_features;
    std::vector<Model::Base::Fixture*> m_fixtures;
    std::unordered_set<const Model::Base::DocumentNode*> m_members;
    std::vector<std::unique_ptr<Well>> m_wells;
    std::optional<std::uint32_t> m_lastManualChange; ///< A tick count.
    bool m_isStale = false;
    bool m_isEnabled = true;
    std::atomic<std::uint64_t> m_revision = 0;
};

} // namespace UI::Support
