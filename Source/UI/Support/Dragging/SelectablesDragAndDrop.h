#pragma once

#include "Core/Windows/DragAndDrop.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Operations/CrossProjectCloneSelectionOperation.h"

#include <memory>
#include <span>
#include <vector>

namespace UI::Support {

/// A drag of objects and groups, which must outlive it.
class SelectablesDragAndDrop final : public Core::Windows::DragAndDrop {
public:
    using LayerModes = Model::Operations::CrossProjectCloneSelectionOperation::LayerModes;

    static constexpr std::int32_t Kind = MakeKind("Sels");

    /// Of the root items that are selected now. Takes the read lock.
    static std::unique_ptr<SelectablesDragAndDrop> Create(Model::Base::Project& project, LayerModes layerMode,
                                                          bool isFromView);

    SelectablesDragAndDrop(Model::Base::Project* source, std::vector<Model::Base::Selectable*> selectables,
                           LayerModes layerMode, bool isFromView);

    Model::Base::Project* const SourceProject; ///< Null for things from the library.
    const std::vector<Model::Base::Selectable*> Selectables;
    const LayerModes LayerMode; ///< For a target that copies them.
    const bool IsFromView;      ///< And not from a universe window.

    /// Null unless exactly one object is dragged.
    Model::Base::Object* GetSingleObject() const;
    bool IsSingleTruss() const;
    bool IsSingleLightingFixture() const;
    bool IsSingleLightingShape() const;
    /// An accessory, which is attached to another lighting fixture.
    bool IsSingleHostableFixture() const;

    /// Takes the source's read lock.
    bool CanAttachToMotionFixture(Model::Base::ProjectVisitor::FilterModes filterMode) const;
};

} // namespace UI::Support
