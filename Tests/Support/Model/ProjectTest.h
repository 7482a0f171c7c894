#pragma once

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Objects/Static.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tests {

/// Adds a universe without undo. Its name is its number unless one is given.
Model::Base::Universe& AddUniverse(Model::Base::Project& project, std::int32_t number, const String& name = {});

/// A static box, 2 m on each side, with a model in the project's store and a material of its own.
std::unique_ptr<Model::Base::Static> CreateBox(Model::Base::Project& project);

/// Gives a universe levels from channel `start` on, as if they had just been received by this thread.
void ReceiveLevels(Model::Base::Universe& universe, std::size_t start, const std::vector<std::uint8_t>& levels);

/// A fixture with an empty project. It has the services that were in force when the fixture was made.
class ProjectTest : public testing::Test {
private:
    std::unique_ptr<Model::Base::Project> m_project = Model::Base::Project::Create();

protected:
    void Undo() { project.GetUndo().Undo(); }
    void Redo() { project.GetUndo().Redo(); }
    std::uint32_t UndoCount() const { return project.GetUndo().GetUndoCount(); }

    Model::Base::Project& project = *m_project;
};

} // namespace Tests
