#pragma once

#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Plots/Items/PlotItem.h"

namespace Model::Plots {

/// A picture, stretched over the rectangle or fitted into its top left corner.
class PlotImage final : public PlotItem {
public:
    static constexpr Base::NodeKind Kind = 0x190000;
    enum : Base::PropertyId { ImageId = Kind + 1, LockAspectRatioId };

    PlotImage(Plot& plot, const Vector2f& position, const Vector2f& size)
        : PlotItem(plot, Kind, PlotItemKinds::Image, position, size) {}

    DocumentProperty<Ref<Base::ImageStoredImage>> Image{*this, ImageId}; ///< May be null.
    DocumentProperty<bool> LockAspectRatio{*this, LockAspectRatioId, true};

private:
    void ListFields(Base::StoredFields& fields) override;
    void Paint(Painter& painter) const override;

    Vector2f GetDrawnSize() const;
};

} // namespace Model::Plots
