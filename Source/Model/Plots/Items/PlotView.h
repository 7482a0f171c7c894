/*
 * Declares a plot item that shows the scene through its own camera, with an optional grid and
 * scale text. Its looks come from its properties, from the camera it owns and from the layer set
 * and plot style it refers to. Changes in the owned camera arrive through OnNodeChanged and those
 * in the references through OnReferencedNodeChanged.
 */
#pragma once

#include "Model/Plots/Items/PlotItem.h"

namespace Model::Base {
class Camera;
class FilterSet;
} // namespace Model::Base

namespace Model::Plots {

class PlotStyle;

/// A window onto the scene, with a camera of its own.
class PlotView final : public PlotItem {
public:
    static constexpr Base::NodeKind Kind = 0x1C0000;
    enum : Base::PropertyId {
        TitleId = Kind + 1,
        TitleSizeId,
        TypeId,
        CameraId,
        LayerSetId,
        PlotStyleId,
        GridId,
        GridWidthId,
        GridHeightId,
        // GridHeightId is Kind + 9, so Kind + 10 is skipped and these two ids depend on the
        // explicit number.
        ShowScaleId = Kind + 11,
        ScaleSizeId
    };

    PlotView(Plot& plot, const Vector2f& position, const Vector2f& size);

    DocumentProperty<String> Title{*this, TitleId};
    DocumentProperty<float> TitleSize{*this, TitleSizeId, DefaultTitleSize};
    DocumentProperty<UI::Gx::ViewKinds> Type{*this, TypeId}; ///< An unknown one is drawn as the top view.
    Base::DocumentNodeProperty<Base::Camera> Camera;         ///< Never empty.
    Base::DocumentNodeReferenceProperty<Base::FilterSet> LayerSet{*this, LayerSetId}; ///< None shows all.
    // The type needs its namespace because the member of the same name hides it inside the class.
    Base::DocumentNodeReferenceProperty<Plots::PlotStyle> PlotStyle{*this, PlotStyleId};
    DocumentProperty<bool> Grid{*this, GridId};
    DocumentProperty<float> GridWidth{*this, GridWidthId, 1};
    DocumentProperty<float> GridHeight{*this, GridHeightId, 1};
    DocumentProperty<bool> ShowScale{*this, ShowScaleId}; ///< Only in a view along an axis.
    DocumentProperty<float> ScaleSize{*this, ScaleSizeId, DefaultTextSize};

    /// As in "Scale: 1:200".
    String GetScaleText() const;

    void Accept(Base::ProjectVisitor& visitor) override;
    void OnNodeChanged(Base::DocumentNode& node, Base::PropertyId id, Base::ChangeFlags flags) override;
    void OnReferencedNodeChanged(Base::DocumentNode& node, Base::PropertyId id, Base::ChangeFlags flags) override;

private:
    void ListFields(Base::StoredFields& fields) override;
    void Paint(Painter& painter) const override;
    void ReadOldKeys(Base::ProjectDeserializationContext& context, const BlockTree& element) override;
    // Movements of the camera are reported by OnNodeChanged as appearance changes instead.
    bool IsShown(Base::PropertyId id) const override { return id != CameraId && PlotItem::IsShown(id); }

    // Empty if the box's corners come out in reverse order on the target.
    std::optional<UI::Support::PixelRectangle> FindViewport(const Painter& painter) const;
    RenderingContext Describe(const RenderingContext& page, const UI::Support::PixelRectangle& viewport) const;
};

} // namespace Model::Plots
