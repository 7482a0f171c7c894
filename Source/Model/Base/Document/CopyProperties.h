#pragma once

#include "Model/Base/Document/DocumentProperty.h"

namespace Model::Base {

/// Sets the named properties of `target` to the values of `source`, in order and without undo.
///
///     CopyProperties(*clone, *this, &Lamp::Power, &Lamp::Lit);
template <typename Node, typename... Values>
void CopyProperties(Node& target, const Node& source, DocumentProperty<Values> Node::*... properties) {
    const WriteGuard guard(target.GetDocument());
    ((target.*properties).Set((source.*properties).Get(), WithoutUndo), ...);
}

} // namespace Model::Base
