/*
 * Declares a plot item with a title and a text, each with its own size, which are stored and drawn
 * by the two private overrides.
 */
#pragma once

#include "Model/Plots/Items/PlotItem.h"
#include "Services/Translator.h"

namespace Model::Plots {

/// A title and a text, each wrapped into the box.
class PlotText final : public PlotItem {
public:
    static constexpr Base::NodeKind Kind = 0x1B0000;
    enum : Base::PropertyId { TitleId = Kind + 1, TitleSizeId, TextId, TextSizeId };

    PlotText(Plot& plot, const Vector2f& position, const Vector2f& size)
        : PlotItem(plot, Kind, PlotItemKinds::Text, position, size) {}

    // The starting words are translated when the item is made and are then stored like words typed
    // in, so they do not follow a later change of language.
    DocumentProperty<String> Title{*this, TitleId, Translate("PlotItem", "Title")};
    DocumentProperty<float> TitleSize{*this, TitleSizeId, DefaultTitleSize};
    DocumentProperty<String> Text{*this, TextId, Translate("Common", "Text")};
    DocumentProperty<float> TextSize{*this, TextSizeId, DefaultTextSize};

private:
    void ListFields(Base::StoredFields& fields) override;
    void Paint(Painter& painter) const override;
};

} // namespace Model::Plots
