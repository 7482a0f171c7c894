#pragma once

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"
#include "UI/Support/Dragging/ConsolePatchDragAndDrop.h"
#include "UI/Support/Dragging/SelectablesDragAndDrop.h"
#include "UI/Windows/Simulator/SimulatorView.h"

namespace Model::Plots {
class PlotSymbol;
}

namespace UI::Windows {

/// Takes what is dragged into a view that allows editing, and highlights the objects that would receive it.
///
/// Dragged objects are copied into the project at once and follow the cursor, inside a transaction that stays open
/// until they are dropped or leave. No lock is held between two calls, nor during a pick or a menu.
class SimulatorView::DropTarget final {
public:
    using DragAndDrop = Core::Windows::DragAndDrop;
    using DropEffect = Core::Windows::DropEffect;

    explicit DropTarget(SimulatorView& view) : m_view(view), m_project(view.m_project) {}

    DropEffect DragQuery(const DragAndDrop& drag, Vector2i cursor);
    void Drop(const DragAndDrop& drag, Vector2i cursor);
    void DragLeave();

    bool IsDraggingOver() const { return m_isDraggingOver; }
    /// Has the copies drawn where they would snap to, or not at all while they are over a target.
    void AddPreview(Gx::RenderingContext& context) const;

private:
    using SelectablesDrag = Support::SelectablesDragAndDrop;
    using Predicate = std::function<bool(const Model::Base::Object&)>;

    /// Objects that are being dragged over the view.
    struct PendingDrag {
        const SelectablesDrag* Drag = nullptr;
        Vector3f Center{}; ///< Of the originals. That of things from the library is the origin.
        Vector3f Offset{}; ///< From the originals to their copies.
        std::optional<Matrix4f> Snap{};
        bool IsOverTarget = false;
    };

    // SimulatorViewDropTarget.cpp
    static Predicate IsOfKind(std::vector<Model::Base::ObjectKinds> kinds,
                              std::vector<Model::Base::FixtureKinds> fixtureKinds = {});
    bool HighlightTarget(Vector2i cursor, bool withSelection, const Predicate& accepts);
    DropEffect AskTargets(Model::Base::EditOperations operation, const Model::Base::Fixture* fixture = nullptr,
                          const Model::Base::FrameList* frames = nullptr) const;
    DropEffect QueryItem(const DragAndDrop& drag, Vector2i cursor);
    Vector3f GetDropPoint(Vector2i cursor) const;
    Model::Base::Object& Place(std::unique_ptr<Model::Base::Object> object, const Matrix4f& placement);
    void OfferInsertionPoint();
    void DropConsolePatch(const Support::ConsolePatchDragAndDrop& drag, Vector2i cursor);
    void DropMaterial(const Model::Base::Material& material);
    void DropPlotSymbol(const Ref<Model::Plots::PlotSymbol>& plotSymbol, Vector2i cursor);

    // SimulatorViewDropSelectables.cpp
    DropEffect QuerySelectables(const SelectablesDrag& drag, Vector2i cursor);
    void BeginDrag(const SelectablesDrag& drag, Vector2i cursor);
    std::optional<DropEffect> FindTarget(Vector2i cursor);
    void FollowCursor(Vector2i cursor);
    bool NeedsTarget() const;
    Vector3f GetOffsetAt(Vector2i cursor) const;
    void TransformCopies(const Matrix4f& matrix);
    void CompleteDrag();
    void AskWhereToPlace();
    void ApplyToTargets(const SelectablesDrag& drag);
    void Commit();
    void RollBack();

    SimulatorView& m_view;
    Model::Base::Project& m_project;
    bool m_isDraggingOver = false;
    std::optional<PendingDrag> m_pending;
};

} // namespace UI::Windows
