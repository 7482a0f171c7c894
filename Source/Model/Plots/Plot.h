#pragma once

#include "Core/Types/Composite/Vector2f.h"
#include "Core/Windows/Printer/PageSettings.h"
#include "Model/Base/Project/ProjectItem.h"

namespace Model::Plots {

class PlotItem;

/// A printable page. Lengths are in metres from its top left corner, with y downwards.
class Plot final : public Base::ProjectItem {
public:
    static constexpr Base::NodeKind Kind = 0x160000;
    enum : Base::PropertyId { NameId = Kind + 1, PaperSizeId, TopLeftMarginSizeId, BottomRightMarginSizeId, ItemsId };

    explicit Plot(Base::Project* project) : ProjectItem(project, Kind) {}

    Base::DocumentProperty<String> Name{*this, NameId};
    Core::Windows::Printer::PageSettings PrinterPageSettings;
    Base::DocumentProperty<Vector2f> PaperSize{*this, PaperSizeId};
    Base::DocumentProperty<Vector2f> TopLeftMarginSize{*this, TopLeftMarginSizeId};
    Base::DocumentProperty<Vector2f> BottomRightMarginSize{*this, BottomRightMarginSizeId};
    Base::DocumentNodeList<PlotItem> Items{*this, ItemsId};

    /// Compared as unsigned; 0 without items.
    std::uint32_t GetHighestZOrder() const;

    static std::unique_ptr<Plot> ReadStream(Base::ProjectDeserializationContext& context, StreamReader& reader,
                                            Base::Project* project);
    void WriteStream(Base::ProjectSerializationContext& context, StreamWriter& writer) const;
    static std::unique_ptr<Plot> ReadBlockTree(Base::ProjectDeserializationContext& context, const BlockTree& element,
                                               Base::Project* project);
    BlockTree* WriteBlockTree(Base::ProjectSerializationContext& context, BlockTree& parent) const;
};

} // namespace Model::Plots
