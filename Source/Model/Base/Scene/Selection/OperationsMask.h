#pragma once

#include "Model/Base/Scene/Objects/Object.h"

#include <bitset>
#include <concepts>
#include <optional>

namespace Model::Base {

class Fixture;
class FrameList;

/// The commands, tools and drops that a selection may support or block.
enum class EditOperations {
    SelectAllByLayer,
    SelectAllByTrussAdjacency,
    SelectAllByClosestTruss,
    SelectAllByFixtureType,
    SelectAllByDrawingBlockName,
    SelectAllMotionControlled,
    SelectOnlyAnnotations,
    Properties,
    Group,
    BreakGroup,
    MapMaterial,
    EdgeRefine,
    DropLayer,
    Drag,
    DropMaterial,
    DropFilter,
    RemoveFilters,
    DropGobo,
    RemoveGobos,
    DropFrameList,
    DropPlotSymbol,
    ReplaceByTruss,
    AttachAccessory,
    ReplaceByFixture,
    Patch,
    Unpatch,
    Move, ///< Also the transform dialog, aligning and spreading.
    Rotate,
    ClearPlotAdjustments,
    FixtureTool,
    Focus,
    FocusByPlacement, ///< The second way to be aimed. Either enables the one command.
    Unit,
    Channel,
    Circuit,
    Clone,
    Replace,
    Delete,
};

/// What the items of a selection allow. A view offers an operation that any item supports, and enables it unless any
/// item blocks it.
class OperationsMask {
public:
    // The question. The two dragged things may be null, and must outlive the walk that fills the mask.

    const Fixture* Template = nullptr;
    const Base::FrameList* FrameList = nullptr;
    TransformViews View = TransformViews::Model;

    /// Whether the template can take another object's place: it is a lighting shape, or a lighting fixture that is no
    /// accessory.
    bool IsTemplateAReplacement() const;

    void Support(std::same_as<EditOperations> auto... operations) { (m_supported.set(Bit(operations)), ...); }
    void Withdraw(EditOperations operation) { m_supported.reset(Bit(operation)); }
    void Block(std::same_as<EditOperations> auto... operations) { (m_blocked.set(Bit(operations)), ...); }

    bool IsSupported(EditOperations operation) const { return m_supported[Bit(operation)]; }
    bool IsBlocked(EditOperations operation) const { return m_blocked[Bit(operation)]; }
    bool IsEnabled(EditOperations operation) const { return IsSupported(operation) && !IsBlocked(operation); }

    /// Adds what `other` says of one operation.
    void Merge(const OperationsMask& other, EditOperations operation);

    /// Counts an object's orientation: its transformation without the translation.
    void AddOrientation(const Matrix4f& transformation);

    /// None when no object has an orientation, or when two differ.
    std::optional<Matrix4f> GetCommonOrientation() const { return m_orientationsDiffer ? std::nullopt : m_orientation; }

private:
    using Flags = std::bitset<static_cast<std::size_t>(EditOperations::Delete) + 1>;

    static constexpr std::size_t Bit(EditOperations operation) { return static_cast<std::size_t>(operation); }

    Flags m_supported;
    Flags m_blocked;
    std::optional<Matrix4f> m_orientation;
    bool m_orientationsDiffer = false;
};

} // namespace Model::Base
