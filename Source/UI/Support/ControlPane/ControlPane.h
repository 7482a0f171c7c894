#pragma once

#include "Model/Base/Document/DocumentTrigger.h"
#include "Model/Base/Document/DocumentTriggerHandler.h"
#include "UI/Support/Coordination/ConsoleLinkHandler.h"
#include "UI/Support/Widgets/GxUiWindow.h"

#include <atomic>

namespace Model::Base {
class Project;
class UniverseFeedbackBuffer;
} // namespace Model::Base

namespace UI::Support {

class ConsoleLink;
class FixtureFeaturesCache;

/// The panel in a 3D view whose wells drive the selected fixtures by hand. It watches the project and the console link
/// by itself, and catches up with them in `Synchronize`.
///
/// It belongs to the view's thread, which calls it with no document lock held.
class ControlPane final : private Model::Base::DocumentTriggerHandler, private ConsoleLinkHandler {
public:
    enum class Actions { LightOn, LightOff, Home, HomeAll };

    class Style;
    class PaneWindow;
    class OptionsWindow;
    class FixtureWindow;
    class ManualChange;
    class WriteTable;
    class Homing;

    class Well;
    class FeatureSlider;
    class ColourWell;
    class HeaderWell;
    class BlinderWell;
    class DimmerWell;
    class ShutterWell;
    class HsiWell;
    class CtiWell;
    class DirectWell;
    class WheelWell;
    class CmyFlagWell;
    class CtcFlagWell;
    class AxisWell;
    class FramingShuttersWell;
    class IrisWell;
    class FilamentAngleWell;
    class GoboRotationWell;
    class ZoomWell;
    class SegmentWell;
    class ScaleWell;
    class KeystoneWell;
    class FocusWell;
    class FrostWell;
    class MotionWell;
    class RotationWell;
    class PumpWell;

    /// All three outlive the pane, which starts closed. `consoleLink` may be null.
    ControlPane(GxUiSpace& space, Model::Base::Project& project, ConsoleLink* consoleLink);
    ~ControlPane();

    bool IsShown() const;

    /// Opening also expands it.
    void SetShown(bool shown);

    /// Places the pane in the bottom left corner of a view of this many pixels.
    void SetViewSize(Vector2i size);

    /// While a snapshot plays, patched fixtures cannot be driven. Any thread may say so.
    void SetPlayback(bool playing);

    /// Follows the selection and the levels. Call it once a frame; true when the pane needs painting again.
    bool Synchronize();

    // For the pane's windows.
    Model::Base::Project& GetProject() const { return m_project; }
    ConsoleLink* GetConsoleLink() const { return m_consoleLink; }
    Style& GetStyle() const { return *m_style; }
    FixtureFeaturesCache& GetFeaturesCache() const { return *m_featuresCache; }
    PaneWindow& GetWindow() const { return *m_window; }
    bool IsPlayback() const { return m_isPlayback; }

    /// Has the selection grouped again. Any thread may ask.
    void RequestRebuild() { m_isRebuildDue = true; }

private:
    void Fire(const Model::Base::DocumentTrigger& trigger, bool fromUndo) override;
    void HandleConsoleLinkChanged() override { m_isUpdateDue = true; }
    bool TakeLevelChange();

    Model::Base::Project& m_project;
    ConsoleLink* const m_consoleLink;
    std::atomic<bool> m_isPlayback = false;
    std::atomic<bool> m_isRebuildDue = true;
    std::atomic<bool> m_isUpdateDue = false;
    std::optional<std::uint32_t> m_seenLevelTick;

    const Ref<Model::Base::DocumentTrigger> m_rebuildTrigger;
    const Ref<Model::Base::DocumentTrigger> m_updateTrigger;
    const std::unique_ptr<Style> m_style;
    const std::unique_ptr<FixtureFeaturesCache> m_featuresCache;
    const std::unique_ptr<PaneWindow> m_window;

    /// The buffer of the last manual change, emptied, which the next one takes over with the room that it has grown.
    std::unique_ptr<Model::Base::UniverseFeedbackBuffer> m_spareLevels;
};

} // namespace UI::Support
