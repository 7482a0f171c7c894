#pragma once

#include "Core/Windows/Controls/ScrollWindow.h"
#include "Core/Windows/GxWindow.h"
#include "Model/Base/Document/DocumentTrigger.h"
#include "UI/Windows/Universes/UniversePainter.h"

#include <atomic>

namespace UI::Gx {
class PrimitiveRenderer;
class RenderResources;
} // namespace UI::Gx

namespace UI::Windows {

/// The channels of a universe with their output levels, and a band for every patched device. A click on a band selects
/// its object, and a drop patches. It lives on the main thread, which alone uses its records.
class UniverseView final : public Core::Windows::GxWindow,
                           private Core::Windows::Controls::ScrollWindow::Content,
                           private Model::Base::DocumentTriggerHandler {
public:
    /// Makes it the frame's content. It shows no universe at first.
    static UniverseView* Create(Core::Windows::Controls::ScrollWindow& frame, Gx::RenderResources& resources,
                                Model::Base::Project& project);

    UniverseView(Core::Windows::Controls::ScrollWindow& frame, Gx::RenderResources& resources,
                 Model::Base::Project& project);
    ~UniverseView() override;

    /// May be null. The view lets go of a universe that leaves the project.
    void SetUniverse(Model::Base::Universe* universe);
    Model::Base::Universe* GetUniverse() const { return m_universe; }

    Core::Windows::DropEffect DragQuery(Core::Windows::DragAndDrop& drag, Vector2i position) override;
    void Drop(Core::Windows::DragAndDrop& drag, Vector2i position) override;
    void DragLeave() override { SetHover({}); }

private:
    using WindowEvent = Core::Windows::WindowEvent;

    struct Press {
        Vector2i Position;
        bool IsDragArmed = false;
        bool IsClickPending = false; ///< It fell on the selection, which must stay as it is in case of a drag.
    };

    UniverseGrid GetGrid() const { return {GetClientSize(), GetScale(), m_scrollPosition}; }

    void PostRefresh();
    void Refresh();

    void HandlePress(Vector2i position, bool toggle);
    void HandleRelease(bool toggle);
    void HandleMove(Vector2i position);
    void SelectAt(int channel, bool toggle);

    /// How many channels a drag needs, or nothing when it cannot be patched here.
    std::optional<int> GetFootprint(Core::Windows::DragAndDrop& drag) const;
    void SetHover(ChannelRange hover);

    bool CreateRenderResources() override;
    void OnTimer(WindowEvent& event, int timerId) override;
    void OnMouse(WindowEvent& event, Core::Windows::MouseKind kind, Vector2i position, Vector2f wheel,
                 Core::Windows::Modifiers modifiers) override;
    void OnMouseGrabLost() override { m_press.reset(); }
    void OnContextMenu(WindowEvent& event, Vector2i position) override;
    void OnSize(WindowEvent& event, int width, int height) override;
    void OnPaint(WindowEvent& event, Core::Windows::PaintContext& context) override;
    void OnDestroy(WindowEvent& event) override;

    void OnScrollAreaChanged(const Core::Windows::Rect2i& area) override { Move(area); }
    void SetScrollPosition(int position) override;

    void Fire(const Model::Base::DocumentTrigger& trigger, bool fromUndo) override;

    Core::Windows::Controls::ScrollWindow& m_frame;
    Gx::RenderResources& m_resources;
    Model::Base::Project& m_project;
    std::atomic<Model::Base::Universe*> m_universe = nullptr;

    Ref<Model::Base::DocumentTrigger> m_selectionTrigger;
    Ref<Model::Base::DocumentTrigger> m_universeTrigger;
    Ref<Model::Base::DocumentTrigger> m_patchablesTrigger;
    Ref<Model::Base::DocumentTrigger> m_attachmentTrigger;
    std::atomic<bool> m_isRepaintPending = false;
    std::atomic<bool> m_isRefreshPending = false;
    std::atomic<bool> m_areRecordsStale = false;

    PatchableRecords m_records;
    int m_scrollPosition = 0;
    std::optional<Press> m_press;
    ChannelRange m_hover; ///< What a drag over the view would occupy.

    UniversePainter m_painter;
    Ref<Support::PrimitiveBuffer> m_primitives;
    std::unique_ptr<Gx::PrimitiveRenderer> m_primitiveRenderer;
};

} // namespace UI::Windows
