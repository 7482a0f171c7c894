#pragma once

#include <cstdint>

namespace Model::Base {

/// A node class's code, shifted left by 16.
using NodeKind = std::uint32_t;

/// Names what changed: the kind of the declaring class plus a small number. From 0xF001 on, the number stands for a
/// change that the class derives from its properties.
using PropertyId = std::uint32_t;

/// For the `undoable` argument of the setters.
inline constexpr bool WithUndo = true;
inline constexpr bool WithoutUndo = false;

/// What travels with the announcement of a change. `{}` is an ordinary change that cannot be undone.
///
/// It fills a word of its own, so that each step of a notification's climb hands it on in the register that it came in.
struct alignas(4) ChangeFlags {
    bool Undoable = false; ///< The change was made as an undoable edit.
    bool FromUndo = false; ///< The change replays a step, or must not lead to any being recorded.
    bool Fire = true;      ///< Triggers may fire.
};

} // namespace Model::Base
