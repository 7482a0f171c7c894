/*
 * Gives the scene tests a project to fill and the simplest objects to fill it with. The helpers of
 * SceneTest hand ownership to the project's lists and return references, so tests keep using an
 * object after it has been added. They add without undo steps, which lets a test count the steps
 * of its own edits. The plain classes supply fixed motions, offsets and boxes, so expected
 * positions can be worked out by hand.
 */
#pragma once

#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Objects/Annotation.h"
#include "Model/Base/Scene/Objects/Group.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/VectorMatchers.h"

#include <gmock/gmock.h>

namespace Model::Base {

using Tests::IsNear;

/// An object of any kind that has nothing of its own.
class PlainObject : public Object {
public:
    explicit PlainObject(Project* project, ObjectKinds kind = ObjectKinds::Truss, bool plotAdjustable = true,
                         NodeKind nodeKind = 0x990000)
        : Object(kind, PlotAdjustable{plotAdjustable}, project, nodeKind) {}
};

// Carries whatever names it as MotionFixture. A test moves the load by setting Motion, which
// GetCarrierMotion hands on unchanged.
class PlainCarrier final : public PlainObject {
public:
    explicit PlainCarrier(Project* project) : PlainObject(project, ObjectKinds::Fixture, false, CarrierKind) {}

    DocumentProperty<Matrix4f> Motion{*this, CarrierMotionId};

    Matrix4f GetCarrierMotion() const override { return Motion.Get(); }
};

/// A label 2 wide and 1 high that starts 1 along from its host.
class PlainLabel final : public Annotation {
public:
    explicit PlainLabel(Object& host) : Annotation(host, 1.5f, false) {}

    Vector3f GetLabelOffset(const Plots::PlotStyle*) const override { return {1, 0, 0}; }
    Box3f LayoutLabel(const ExtentQuery&, const Matrix4f& placement) const override {
        return Box3f({0, 0, 0}, {2, 1, 0}).Transformed(placement);
    }
};

class LabelledObject final : public PlainObject {
public:
    using PlainObject::PlainObject;

    // The label receives its host while the host is still being constructed. The Object base is
    // complete by then, but members declared after this one would not be.
    DocumentNodeProperty<PlainLabel> Label{*this, 0x990001, std::make_unique<PlainLabel>(*this)};

    // The label is walked before the host, and the host's own match decides the result.
    bool AcceptChildren(ProjectVisitor& visitor) override {
        Label->Walk(visitor);
        return visitor.Matches(*this);
    }
};

class SceneTest : public Tests::ProjectTest {
protected:
    // The project always goes in as the first constructor argument. The others are taken by value,
    // so pass a pointer where the object itself is meant.
    template <typename Class, typename... Arguments>
    Class& Add(Arguments... arguments) {
        return project.Selectables.AddWithoutUndo(std::make_unique<Class>(&project, arguments...));
    }

    /// A cube of 2 m about `position`, in the root list or in a group.
    Static& AddCube(const Vector3f& position = {}, Group* group = nullptr) {
        BodyModelBuilder builder;
        builder.AddBox({2, 2, 2});
        // The box is centred on its own origin, so the translation below gives the centre of the
        // cube.
        auto cube = MakeStatic(builder.Finish());
        cube->Transformation.Store(Matrix4f::Translation(position));
        return (group ? group->Members : project.Selectables).AddWithoutUndo(std::move(cube));
    }

    std::unique_ptr<Static> MakeStatic(const Ref<BodyModel>& model) {
        auto object = Static::Create(&project);
        // The model is looked up by its hash in the project's store before a new entry is made.
        object->Body->StoredModel.Set(StoredBodyModel::FindOrCreate(model->Hash, model, &project.GetBodyModelStore()),
                                      WithoutUndo);
        return object;
    }

    Layer& AddLayer() { return project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project)); }
    Material& AddMaterial() { return project.Materials.AddWithoutUndo(std::make_unique<Material>(&project)); }

    // The object gets a clone, and the reference returned is to that clone. Changes to `material`
    // show in it just as far as the project keeps the two in step.
    Material& Dress(Static& object, const Material& material) {
        object.Material.Material.Set(material.Clone(&project), WithoutUndo);
        return *object.Material.Material;
    }

    // Returns addresses in list order, so a test compares identity and order at once, not equal
    // content.
    static std::vector<const Selectable*> Listed(const DocumentNodeList<Selectable>& list) {
        std::vector<const Selectable*> members;
        for (const Selectable& member : list)
            members.push_back(&member);
        return members;
    }
};

} // namespace Model::Base
