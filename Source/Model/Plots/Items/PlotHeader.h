#pragma once

#include "Model/Plots/Items/PlotItem.h"

namespace Model::Plots {

/// The title block. It shows the project's own names as they are when it is drawn.
class PlotHeader final : public PlotItem {
public:
    static constexpr Base::NodeKind Kind = 0x180000;
    enum : Base::PropertyId { DocumentNameId = Kind + 1, DescriptionId };

    PlotHeader(Plot& plot, const Vector2f& position, const Vector2f& size)
        : PlotItem(plot, Kind, PlotItemKinds::Header, position, size) {}

    DocumentProperty<String> DocumentName{*this, DocumentNameId};
    DocumentProperty<String> Description{*this, DescriptionId};

private:
    void ListFields(Base::StoredFields& fields) override;
    void Paint(Painter& painter) const override;
    void ReadOldKeys(Base::ProjectDeserializationContext& context, const BlockTree& element) override;

    void DrawRules(Painter& painter) const;
    void DrawCells(Painter& painter) const;
};

} // namespace Model::Plots
