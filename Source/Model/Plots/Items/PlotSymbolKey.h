/*
 * Declares the symbol key, a plot item that keeps its rows as document nodes instead of working
 * them out for each drawing. Refresh fills Configurations from the project's fixtures, Paint draws
 * what is stored there, and the storage code reads and writes the same rows. Between refreshes the
 * rows can therefore differ from the fixtures, and edits to their texts and options last. Each row
 * is a node with its own properties, whose changes reach the key through OnNodeChanged.
 */
#pragma once

#include "Model/Plots/Items/PlotItem.h"
#include "Model/Plots/PlotSymbol.h"
#include "Services/Translator.h"

namespace Model::Base {
class FilterSet;
}

namespace Model::Plots {

/// Explains the fixtures' plot symbols. Its rows are stored, and are made anew when its layer set is set.
class PlotSymbolKey final : public PlotItem {
public:
    // Newer streams store these numbers as they are, while the other forms store them less one, so
    // neither the values nor their order may change. CustomText, for example, is 2 in the one and
    // 1 in the other.
    enum class SymbolDisplayOption : std::int32_t {
        FixtureNamesWithCount = 0,
        FixtureNames = 1,
        CustomText = 2,
        Hidden = 3,
        CustomTextWithCount = 4,
    };

    /// One row.
    class SymbolConfiguration final : public Base::ProjectItem {
    public:
        // Property ids count up from the kind, so those of a row start at 0x380001 and cannot be
        // mistaken for the key's own, which start at 0x1D0001.
        static constexpr Base::NodeKind Kind = 0x380000;
        enum : Base::PropertyId {
            OutlineColorId = Kind + 1,
            SolidColorId,
            DisplayOptionId,
            CountId,
            NamesTextId,
            CustomTextId
        };

        SymbolConfiguration(Base::Project* project, Ref<PlotSymbol> symbol)
            : ProjectItem(project, Kind), Symbol(std::move(symbol)) {}
        // Makes a row for the given project, which need not be the source's; this is how a copied
        // key gets rows of its own.
        SymbolConfiguration(Base::Project* project, const SymbolConfiguration& source);

        // Being const, it is fixed for the row's life, and a different symbol takes a new row.
        // Painting copes with null by leaving out the picture, but both write methods report an
        // error for it.
        const Ref<PlotSymbol> Symbol; ///< May be null.
        DocumentProperty<Color> OutlineColor{*this, OutlineColorId, {0, 0, 0}};
        DocumentProperty<Color> SolidColor{*this, SolidColorId, {255, 255, 255}};
        DocumentProperty<SymbolDisplayOption> DisplayOption{*this, DisplayOptionId};
        DocumentProperty<std::int32_t> Count{*this, CountId}; ///< Of fixtures.
        DocumentProperty<String> NamesText{*this, NamesTextId};
        DocumentProperty<String> CustomText{*this, CustomTextId};

        String GetLabelText() const;

        static std::unique_ptr<SymbolConfiguration> ReadStream(StreamingContext& context, StreamReader& reader,
                                                               Base::Project* project);
        void WriteStream(StreamingContext& context, StreamWriter& writer) const;
        // Gives null for an element with another name, which the caller passes over.
        static std::unique_ptr<SymbolConfiguration> ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                                  Base::Project* project);
        void WriteBlockTree(StreamingContext& context, BlockTree& parent) const;
    };

    static constexpr Base::NodeKind Kind = 0x1D0000;
    enum : Base::PropertyId { TitleId = Kind + 1, TitleSizeId, LayerSetId, ConfigurationsId, TextId, TextSizeId };

    PlotSymbolKey(Plot& plot, const Vector2f& position, const Vector2f& size)
        : PlotItem(plot, Kind, PlotItemKinds::SymbolKey, position, size) {}

    DocumentProperty<String> Title{*this, TitleId, Translate("PlotItem", "SymbolKeyTitle")};
    DocumentProperty<float> TitleSize{*this, TitleSizeId, DefaultTitleSize};
    Base::DocumentNodeReferenceProperty<Base::FilterSet> LayerSet{*this, LayerSetId}; ///< None shows all.
    Base::DocumentNodeList<SymbolConfiguration> Configurations{*this, ConfigurationsId};
    DocumentProperty<String> Text{*this, TextId}; ///< Below the rows.
    DocumentProperty<float> TextSize{*this, TextSizeId, DefaultTextSize};

    /// One row for each symbol and pair of layer colours, the most used first. A row that recurs with the same names
    /// keeps its display option and its custom text.
    void Refresh(bool undoable);

    void NotifyChanged(Base::PropertyId id, Base::ChangeFlags flags) override;
    void OnNodeChanged(Base::DocumentNode& node, Base::PropertyId id, Base::ChangeFlags flags) override;

private:
    void ListFields(Base::StoredFields& fields) override;
    void Paint(Painter& painter) const override;
    // The layer set is not drawn itself: Paint reads the rows, and these change when Refresh runs
    // for a new set.
    bool IsShown(Base::PropertyId id) const override { return id != LayerSetId && PlotItem::IsShown(id); }

    // The pointers lead into Configurations, so they must not be kept across a change to that
    // list.
    std::vector<const SymbolConfiguration*> GetVisibleRows() const;
    void DrawSymbol(Painter& painter, const SymbolConfiguration& row, const Vector2f& center, float scale) const;
};

} // namespace Model::Plots
