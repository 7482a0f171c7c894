#pragma once

#include "Core/Windows/DragAndDrop.h"

namespace Model::Base {
class Filter;
class FilterSet;
class FrameList;
class Gobo;
class Layer;
class Material;
class UniversePatchable;
} // namespace Model::Base

namespace Model::Plots {
class PlotStyle;
class PlotSymbol;
} // namespace Model::Plots

namespace UI::Support {

/// A drag of one item of a project or of the library. An item that is held by reference must outlive the drag.
template <typename Held, std::int32_t KindCode>
class ItemDragAndDrop final : public Core::Windows::DragAndDrop {
public:
    static constexpr std::int32_t Kind = KindCode;

    explicit ItemDragAndDrop(Held item) : DragAndDrop(Kind), Item(item) {}

    /// The item of a drag that is of this kind.
    static Held Of(const DragAndDrop& drag) { return static_cast<const ItemDragAndDrop&>(drag).Item; }

    Held Item;
};

using FilterDragAndDrop = ItemDragAndDrop<Model::Base::Filter&, Core::Windows::DragAndDrop::MakeKind("Filt")>;
using FilterSetDragAndDrop = ItemDragAndDrop<Model::Base::FilterSet&, Core::Windows::DragAndDrop::MakeKind("FiSe")>;
using FrameListDragAndDrop = ItemDragAndDrop<Model::Base::FrameList&, Core::Windows::DragAndDrop::MakeKind("FrLi")>;
using GoboDragAndDrop = ItemDragAndDrop<Model::Base::Gobo&, Core::Windows::DragAndDrop::MakeKind("Gobo")>;
using LayerDragAndDrop = ItemDragAndDrop<Model::Base::Layer&, Core::Windows::DragAndDrop::MakeKind("Layr")>;
using MaterialDragAndDrop = ItemDragAndDrop<Model::Base::Material&, Core::Windows::DragAndDrop::MakeKind("Mate")>;
using PatchableDragAndDrop =
    ItemDragAndDrop<Model::Base::UniversePatchable&, Core::Windows::DragAndDrop::MakeKind("DmxU")>;
using PlotStyleDragAndDrop = ItemDragAndDrop<Model::Plots::PlotStyle&, Core::Windows::DragAndDrop::MakeKind("PlSt")>;
using PlotSymbolDragAndDrop =
    ItemDragAndDrop<Ref<Model::Plots::PlotSymbol>, Core::Windows::DragAndDrop::MakeKind("PlSy")>;

} // namespace UI::Support
