#pragma once

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"

namespace Model::Base {

/// Carries a change of `source` to its copies, which are the other items of the project with its identifier. All get
/// one new identifier, and each copy is handed to `follow`. While that runs, the copy's `isSynchronizing` is set, so
/// that it starts no walk of its own. Needs the write lock.
template <typename Item, typename Follow>
void SynchronizeCopies(Item& source, bool Item::*isSynchronizing, Follow follow) {
    const Uuid previous = source.GetIdentifier();
    source.SetIdentifier(Uuid::Create());

    FunctionVisitor<Item> visitor([&](Item& copy) {
        if (copy.GetIdentifier() != previous)
            return;
        copy.*isSynchronizing = true;
        copy.SetIdentifier(source.GetIdentifier());
        follow(copy);
        copy.*isSynchronizing = false;
    });
    source.GetProject()->Accept(visitor);
}

} // namespace Model::Base
