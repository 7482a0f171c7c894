#pragma once

#include "Model/Base/Project/ProjectItem.h"
#include "Model/Plots/PlotDrawingContext.h"

namespace Model::Base {
class ProjectVisitor;
class StoredFields;
} // namespace Model::Base

namespace Model::Plots {

using Base::DocumentProperty;

class Plot;

/// The stored codes.
enum class PlotItemKinds : std::uint32_t { View = 0, Header = 1, Image = 2, Text = 3, LayerKey = 4, SymbolKey = 5 };

/// Text sizes are in points.
inline constexpr float DefaultTitleSize = 11;
inline constexpr float DefaultTextSize = 8;

/// A rectangle on a plot's page, in metres. A class says what it stores and how it draws; this base does the rest.
class PlotItem : public Base::ProjectItem {
public:
    static constexpr Base::NodeKind BaseKind = 0x170000;
    enum : Base::PropertyId {
        SelectedId = BaseKind + 1,
        PositionId,
        SizeId,
        ZOrderId,
        BorderId,
        ForegroundColorId,
        BackgroundColorId
    };

    /// Announced for every change that the page shows.
    static constexpr Base::PropertyId AppearanceChangedId = 0x17F001;

    DocumentProperty<Vector2f> Position;
    DocumentProperty<Vector2f> Size;
    DocumentProperty<std::int32_t> ZOrder; ///< A new item lies over the plot's others.
    DocumentProperty<bool> Border{*this, BorderId, true};
    // Both are drawn opaque.
    DocumentProperty<Color> ForegroundColor{*this, ForegroundColorId};
    DocumentProperty<Color> BackgroundColor{*this, BackgroundColorId, {255, 255, 255, 0}};
    DocumentProperty<bool> Selected{*this, SelectedId}; ///< Not stored.

    /// A new item for `plot`, which the caller adds to it. Null for an unknown kind.
    static std::unique_ptr<PlotItem> Create(PlotItemKinds kind, Plot& plot, const Vector2f& position = {},
                                            const Vector2f& size = {});

    PlotItemKinds GetItemKind() const { return m_itemKind; }

    /// Layer sets, styles and pictures become those of the target's project.
    std::unique_ptr<PlotItem> Clone(Plot& target) const;
    void CopyStyle(const PlotItem& source);

    /// Moves the top left and the bottom right corner, as points at z = 1.
    void Transform(const Matrix4f& matrix, bool undoable);

    virtual void Accept(Base::ProjectVisitor& visitor);

    /// `state` maps page metres to the output, and is left in the item's own frame. Returns its layer after drawing.
    /// Needs the document lock.
    std::int32_t Draw(const PlotDrawingContext& context, const RenderingContext& view, DrawState& state) const;

    /// An unknown kind is an error, and an unknown element is none.
    static std::unique_ptr<PlotItem> ReadStream(Base::ProjectDeserializationContext& context, StreamReader& reader,
                                                Plot& plot);
    static std::unique_ptr<PlotItem> ReadBlockTree(Base::ProjectDeserializationContext& context,
                                                   const BlockTree& element, Plot& plot);
    void WriteStream(Base::ProjectSerializationContext& context, StreamWriter& writer) const;
    BlockTree* WriteBlockTree(Base::ProjectSerializationContext& context, BlockTree& parent) const;

    void Detach(bool fromUndo) override;
    void NotifyChanged(Base::PropertyId id, Base::ChangeFlags flags) override;

protected:
    class Painter;

    PlotItem(Plot& plot, Base::NodeKind nodeKind, PlotItemKinds itemKind, const Vector2f& position,
             const Vector2f& size);

    /// Names what the class itself stores, in the order of the stream.
    virtual void ListFields(Base::StoredFields& fields) = 0;

    /// For keys that are read and no longer written. It runs before the listed fields are read.
    virtual void ReadOldKeys(Base::ProjectDeserializationContext&, const BlockTree&) {}

    virtual void Paint(Painter& painter) const = 0;

    /// Whether the page shows a property of the class itself.
    virtual bool IsShown(Base::PropertyId id) const { return id > GetNodeKind() && id < GetNodeKind() + 0x100; }

private:
    Base::StoredFields GetBaseFields() const;
    Base::StoredFields GetOwnFields() const;

    const PlotItemKinds m_itemKind;
};

} // namespace Model::Plots
