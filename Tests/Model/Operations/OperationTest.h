/*
 * Gives the operation tests a project they can fill with placed, selected or box-shaped objects.
 * Add positions an object and hands it over without an undo step, and AddSelected builds on it, so
 * the undo count of a test shows its operation alone. The Create helpers only make an object; the
 * caller still has to add it.
 */
#pragma once

#include "Model/Base/Bodies/Body.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/VectorMatchers.h"
#include "Tools/Fixtures/GenericFixtures.h"

namespace Model::Operations {

using namespace Base;
using namespace Tests;

class OperationTest : public ProjectTest {
protected:
    template <typename Class>
    Class& Add(std::unique_ptr<Class> object, const Vector3f& position = {}) {
        object->Transformation.Store(Matrix4f::Translation(position));
        return project.Selectables.AddWithoutUndo(std::move(object));
    }

    template <typename Class>
    Class& AddSelected(std::unique_ptr<Class> object, const Vector3f& position = {}) {
        Class& added = Add(std::move(object), position);
        // Goes through the reference from Add, since object is empty after the move.
        added.SetSelected(true);
        return added;
    }

    /// A static whose body is a centred box.
    std::unique_ptr<Static> CreateBlock(const Vector3f& size = {1, 1, 1}) {
        Wizards::Box box(&project);
        box.Width.Store(size.x);
        box.Height.Store(size.y);
        box.Depth.Store(size.z);
        box.Generate();
        auto block = Static::Create(&project);
        // Only the generated model is taken over; the box itself ends with this call.
        block->Body->StoredModel.Set(box.Part->Body->StoredModel.Get(), WithoutUndo);
        return block;
    }

    /// It has 16 channels.
    Tools::Fixtures::FixturePointer CreateHead() { return Tools::Fixtures::CreateMovingHead(&project); }
};

} // namespace Model::Operations
