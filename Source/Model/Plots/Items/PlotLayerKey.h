/*
 * Holds the settings of a layer key: title, closing text, their sizes, and an optional set that
 * limits which layers appear. The rows themselves are not stored but come from the project when it
 * is painted.
 */
#pragma once

#include "Model/Plots/Items/PlotItem.h"
#include "Services/Translator.h"

namespace Model::Base {
class FilterSet;
class Layer;
} // namespace Model::Base

namespace Model::Plots {

/// Lists the layers by name, each with a swatch of its paper colours.
class PlotLayerKey final : public PlotItem {
public:
    static constexpr Base::NodeKind Kind = 0x1A0000;
    // IsShown accepts ids from just above Kind up to Kind + 0xFF, so a change to a property
    // numbered here redraws the page.
    enum : Base::PropertyId { TitleId = Kind + 1, TitleSizeId, LayerSetId, ShowSolidColorId, TextId, TextSizeId };

    PlotLayerKey(Plot& plot, const Vector2f& position, const Vector2f& size)
        : PlotItem(plot, Kind, PlotItemKinds::LayerKey, position, size) {}

    // The default is translated when the item is made.
    DocumentProperty<String> Title{*this, TitleId, Translate("PlotItem", "LayerKeyTitle")};
    // At zero or less the title is left out, along with its room.
    DocumentProperty<float> TitleSize{*this, TitleSizeId, DefaultTitleSize};
    Base::DocumentNodeReferenceProperty<Base::FilterSet> LayerSet{*this, LayerSetId}; ///< None shows all.
    DocumentProperty<bool> ShowSolidColor{*this, ShowSolidColorId};
    DocumentProperty<String> Text{*this, TextId}; ///< Below the rows.
    DocumentProperty<float> TextSize{*this, TextSizeId, DefaultTextSize};

    void Accept(Base::ProjectVisitor& visitor) override;

private:
    void ListFields(Base::StoredFields& fields) override;
    void Paint(Painter& painter) const override;

    std::vector<const Base::Layer*> GetSortedLayers() const;
    void DrawSwatch(Painter& painter, const Base::Layer& layer, const Vector2f& position) const;
};

} // namespace Model::Plots
