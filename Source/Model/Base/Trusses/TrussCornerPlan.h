#pragma once

#include "Model/Base/Trusses/TrussShape.h"

#include <optional>
#include <string_view>

namespace Model::Base {

/// The parts list of one type of corner block. Its three lists have commas between their entries.
///
/// A point is "kind/place" (see `GetCornerPoint`). An end is an arm's letter and two points that it lies between.
/// A tube is two points and any of these marks:
///
///     s, e, se     the rim at its start, its end or both is not drawn (a brace's never are)
///     c+45, m-45   the start or the end is mitred by that angle
///     r+90         it is turned about its axis, and its mitres with it
struct TrussCornerPlan {
    /// In the order of `TrussArms`.
    static constexpr std::string_view ArmLetters = "NESWDU";

    TrussTypes Type;
    /// The arm that gives an old file's one length. None when that length says nothing of the arms.
    std::optional<TrussArms> MeasuredArm;
    /// The arms that an old file's asymmetric piece has longer.
    std::string_view LongArms;
    std::string_view Ends;
    std::string_view Chords;
    std::string_view Braces;

    /// Null for a type that is no corner block.
    static const TrussCornerPlan* Find(TrussTypes type);

    bool HasArm(TrussArms arm) const;
    bool IsLongArm(TrussArms arm) const;
};

} // namespace Model::Base
