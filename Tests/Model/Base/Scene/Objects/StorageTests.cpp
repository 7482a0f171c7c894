/*
 * Checks that statics, groups, layers and filter sets survive their two stored forms, the binary
 * stream and the keyed block tree, at versions on either side of a format change. Expected streams
 * are spelled out field by field with a byte builder, or an object is written, read and written
 * again and the bytes compared. What is read belongs to the caller until it is adopted into the
 * fixture's project, and the tests adopt an object before they resolve its motion fixture. An
 * unreadable object comes back as null, and a real error also sets a flag in the reading context.
 */
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Objects/ObjectFinder.h"
#include "Tests/Model/Base/Scene/Objects/SceneTest.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/StoredForms.h"

namespace Model::Base {

using Tests::ByteBuilder;
using Tests::LatestVersion;

// Googletest builds a new fixture for every test, so an error flagged in the context by one test
// cannot reach the next. Within a test the context is shared by the reads that use it, which is
// why the order of the error checks matters.
struct SceneStorageTest : SceneTest {
    std::unique_ptr<Selectable> Read(Core::IO::ByteSpan bytes) {
        Core::IO::MemoryStreamReader reader(bytes);
        return Selectable::ReadStream(context, reader, &project);
    }

    // Hands the object to the project's root list and returns a reference to it there, so the
    // project owns it afterwards. The cast throws std::bad_cast if the stream gave another class
    // than the test asked for.
    template <typename Class>
    Class& Adopt(std::unique_ptr<Selectable> selectable) {
        return dynamic_cast<Class&>(project.Selectables.AddWithoutUndo(std::move(selectable)));
    }

    /// A model with one triangle, as a block of its own, in each colour.
    static Ref<BodyModel> MakeModel(std::initializer_list<Color> colors) {
        auto model = MakeRef<BodyModel>();
        while (model->GetTriangleCount() < colors.size()) {
            // The count before the addition serves as the height, so three colours give flat
            // triangles at z = 0, 1 and 2. Tests can tell the parts of a split model by that
            // height.
            const auto z = static_cast<float>(model->GetTriangleCount());
            model->AddTriangle({Core::Types::Composite::Polygon3f::Flat({0, 0, z}, {1, 0, z}, {0, 1, z})});
        }
        // Whatever blocks the additions left are replaced by one block per colour. Each covers one
        // triangle, so the block counts add up to the triangle count when Finish runs.
        model->PolygonBlocks.clear();
        for (const Color& color : colors)
            model->PolygonBlocks.push_back({.Color = color, .TriangleCount = 1});
        model->Finish();
        return model;
    }

    /// A keyed static of one loose triangle.
    BlockTree& AddOldStatic(BlockTree& selectable) {
        BlockTree& element = selectable.AddChild("Static");
        BlockTree& polygon = element.AddChild("Polygon");
        // Nine floats make three corners, listed so that the face looks along +z. No normals are
        // stored, so the (0, 0, 1) expected by the test has to be worked out from the corners.
        polygon.PutArray(context, "V", std::array<float, 9>{0, 0, 0, 1, 0, 0, 0, 1, 0});
        polygon.PutByte(context, "E", 0b101);
        return element;
    }

    ProjectDeserializationContext context{LatestVersion};
};

TEST_F(SceneStorageTest, AStaticsStreamHasTheFieldsOfItsVersion) {
    Layer& layer = AddLayer();
    Static& cube = AddCube({1, 2, 3});
    cube.Layer.Set(&layer, WithoutUndo);
    cube.PlotFrontTransformation.Store(Matrix4f::Translation(4, 0, 0));
    cube.Hidden.Store(true);
    cube.Unit.Store("U");
    cube.Note.Store("N");
    cube.DrawingUnit.Store(0.5f);
    cube.DrawingName.Store("Hall");
    cube.DrawingBlock.Store("Riser");

    // The two versions differ by one field: from 230000007 on the drawing name stands between the
    // drawing unit and the drawing block. The older stream has no place for it, so "Hall" comes
    // back empty.
    for (const FileVersion version : {230000006, 230000007}) {
        ByteBuilder head;
        head.U32(0).U32(4).Raw(cube.GetIdentifier().ToBytes()).U16(0);
        head.Value(Matrix4f::Translation(1, 2, 3)).Value(Matrix4f()).Value(Matrix4f::Translation(4, 0, 0));
        head.Value(Matrix4f()).Raw(layer.GetIdentifier().ToBytes()).Fill(16).U8(0).U8(1).U8(0).String("U").String("N");
        (version > 230000006 ? head.F32(0.5f).String("Hall") : head.F32(0.5f)).String("Riser").Value(Matrix4f());

        const auto bytes = Tests::StreamOf(cube, version);
        // Only the leading fields are compared; the stream goes on after them with bytes the test
        // does not spell out.
        EXPECT_EQ(Tests::ToVector(std::span(bytes).first(head.Bytes().size())), head.Bytes());
        auto& read = Adopt<Static>(Tests::FromStream<Selectable>(bytes, version, &project));
        EXPECT_EQ(read.Layer.Get(), &layer);
        EXPECT_EQ(read.DrawingName.Get(), version > 230000006 ? "Hall" : "");
        // The cube is one unit wide and centred on its origin, so a shift of (1, 2, 3) puts it
        // half a unit to either side: 0.5 to 1.5 in x, 1.5 to 2.5 in y and 2.5 to 3.5 in z.
        EXPECT_EQ(read.GetExtent({}), Box3f({0.5f, 1.5f, 2.5f}, {1.5f, 2.5f, 3.5f}));
    }
}

TEST_F(SceneStorageTest, NestedGroupsSurviveBothForms) {
    Group& outer = Add<Group>();
    Group& inner = outer.Members.AddWithoutUndo(Group::Create(&project));
    outer.Members.AddWithoutUndo(Group::Create(&project));
    Static& cube = AddCube({1, 2, 3}, &inner);
    Dress(cube, AddMaterial()).Luminance.Set(4, WithoutUndo);
    cube.SetMaterialMappingTransformation(Matrix4f::Scaling(2, 2, 2), WithoutUndo);

    const auto bytes = Tests::StreamOf(outer);
    // Comparing the bytes written again covers every field the stream holds, without naming the
    // fields one by one.
    EXPECT_EQ(Tests::StreamOf(*Read(bytes)), bytes);
    Tests::ExpectEveryCutFails<Selectable>(bytes, LatestVersion, &project);

    ProjectSerializationContext writing(200000000);
    BlockTree root("Project");
    const BlockTree* element = outer.WriteElement(writing, root);
    ASSERT_TRUE(element);
    // A second project starts without the material, so reading the tree has to bring it along.
    const auto other = Project::Create();
    EXPECT_EQ(Tests::StreamOf(*Tests::FromTree<Selectable>(*element, 200000000, other.get())), bytes);
    // The same tree is read twice into one project. The second read has to find the material made
    // by the first instead of adding a copy, so the count stays at one.
    Tests::FromTree<Selectable>(*element, 200000000, other.get());
    EXPECT_EQ(other->Materials.GetCount(), 1u);
}

TEST_F(SceneStorageTest, AnUnusableTransformationReadsAsTheIdentity) {
    // A shift of 100000 is still kept and one of 100001 is not. A scale of zero along y flattens
    // the object and cannot be inverted, so it is refused just like a NaN.
    const std::pair<Matrix4f, bool> cases[] = {{Matrix4f::Translation(100000, 0, 0), true},
                                               {Matrix4f::Translation(100001, 0, 0), false},
                                               {Matrix4f::Translation(NAN, 0, 0), false},
                                               {Matrix4f::Scaling(1, 0, 1), false}};
    Static& cube = AddCube();
    for (const auto& [stored, isKept] : cases) {
        cube.Transformation.Store(stored);
        EXPECT_EQ(Read(Tests::StreamOf(cube))->AsObject()->Transformation.Get(), isKept ? stored : Matrix4f());
    }
}

TEST_F(SceneStorageTest, WhatIsUnknownIsSkippedAndWhatIsTooDeepIsAnError) {
    EXPECT_FALSE(Read(ByteBuilder().U32(2)));
    // Read in order: a group (1) of three members, an empty group (1, 0), an object (0) of the
    // unknown kind 77, and another empty group (1, 0). The unknown one is dropped and the member
    // after it is still read, which leaves two.
    const auto group = Read(ByteBuilder().U32(1).U32(3).U32(1).U32(0).U32(0).U32(77).U32(1).U32(0));
    EXPECT_EQ(static_cast<Group&>(*group).Members.GetCount(), 2u);

    BlockTree camera("Selectable");
    camera.AddChild("Camera");
    EXPECT_FALSE(Selectable::ReadBlockTree(context, camera, &project));

    // Builds a chain of groups in which each holds the next and the last is empty: two levels give
    // 1, 1, 1, 0.
    const auto nest = [](int levels) {
        ByteBuilder bytes;
        for (int level = 1; level <= levels; ++level)
            bytes.U32(1).U32(level < levels ? 1 : 0);
        return bytes;
    };
    EXPECT_TRUE(Read(nest(256)));
    // Checked before the chain of 257 levels, this also shows that the unknown kinds above were
    // skipped without raising an error.
    EXPECT_FALSE(context.HasError());
    EXPECT_FALSE(Read(nest(257)));
    EXPECT_TRUE(context.HasError());
}

TEST_F(SceneStorageTest, AStaticOfSeveralBlocksBecomesAGroupOnTheSameCarrier) {
    const std::initializer_list<Color> colors = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    auto& carrier = Add<PlainCarrier>();
    auto whole = MakeStatic(MakeModel(colors));
    whole->MotionFixture.Set(&carrier, WithoutUndo);
    whole->DrawingUnit.Set(2, WithoutUndo);

    auto& group = Adopt<Group>(Read(Tests::StreamOf(*whole)));
    // The finder is made once both the carrier and the adopted group are in the project it is
    // given.
    const Object::Finder objects(project);
    ASSERT_EQ(group.Members.GetCount(), 3u);
    for (std::size_t block = 0; block < 3; ++block) {
        auto& part = static_cast<Static&>(*group.Members.GetAt(block));
        EXPECT_TRUE(part.ResolveMotionFixture(objects));
        EXPECT_EQ(part.MotionFixture.Get(), &carrier);
        EXPECT_EQ(part.Body->GetModel()->GetTriangleCount(), 1u);
        // The drawing unit of 2 doubles the model: a triangle reaching 1 in x and y ends at 2, and
        // the third one, at z = 2, ends at 4.
        EXPECT_THAT(part.GetExtent({}).Max, IsNear({2, 2, 2.0f * block}));
        EXPECT_EQ(part.Material.Material->BaseColor.Get().ToColor(), colors.begin()[block]);
    }
    EXPECT_EQ(project.Materials.GetCount(), 3u);
}

TEST_F(SceneStorageTest, OnlyAMotionFixtureIsTakenForACarrier) {
    Static& cube = AddCube();
    cube.MotionFixture.Set(&AddCube(), WithoutUndo);
    auto& read = Adopt<Static>(Read(Tests::StreamOf(cube)));
    // The stored link leads to an ordinary static. Resolving it reports failure and leaves the
    // link empty rather than pointing at an object of the wrong class.
    EXPECT_FALSE(read.ResolveMotionFixture(Object::Finder(project)));
    EXPECT_FALSE(read.MotionFixture);
}

TEST_F(SceneStorageTest, TheOldestStaticsHaveLoosePolygonsAndTheirOwnTransparency) {
    BlockTree selectable("Selectable");
    BlockTree& element = AddOldStatic(selectable);
    element.PutInt32(context, "IncludeInScenes", 2);
    element.PutFloat(context, "Transparency", 0.5f);

    // One tree is read at both versions. Below 200000000 the static's own transparency of 0.5 goes
    // into its material; from there on it is ignored and the material stays at 0.
    for (const FileVersion version : {199999999, 200000000}) {
        auto& read = Adopt<Static>(Tests::FromTree<Selectable>(selectable, version, &project));
        const BodyModel::Triangle triangle = read.Body->GetModel()->GetTriangle(0);
        EXPECT_THAT(triangle.Polygon.Normals[1], IsNear({0, 0, 1}));
        EXPECT_EQ(triangle.EdgeBits, 0b101);
        EXPECT_TRUE(read.IncludeInScenes.Get());
        EXPECT_EQ(read.Material.Material->Transparency.Get(), version < 200000000 ? 0.5f : 0);
    }

    // Twenty-four bytes are six floats, while a triangle needs nine, so the read has to fail.
    element.FindChild("Polygon")->FindChild("V")->SetData(ByteBuilder().Fill(24));
    EXPECT_FALSE(Selectable::ReadBlockTree(context, selectable, &project));
    EXPECT_TRUE(context.HasError());

    // A fresh context is needed because the other one already carries the error from above and
    // would satisfy the last check by itself.
    ProjectDeserializationContext withoutGeometry;
    element.FindChild("Polygon")->Delete();
    EXPECT_FALSE(Selectable::ReadBlockTree(withoutGeometry, selectable, &project));
    EXPECT_TRUE(withoutGeometry.HasError());
}

TEST_F(SceneStorageTest, ALayerWithoutATextColourUsesThatOfItsLines) {
    for (const FileVersion version : {2019000012, 2019000013}) {
        ByteBuilder bytes;
        // The colour bytes count upwards, so a field read from the wrong place shows at once in
        // the values.
        bytes.Fill(16, 1).String("Rig").Hex("01020304").F32(2).Hex("05060708 090a0b0c");
        bytes.Hex(version >= 2019000013 ? "0d0e0f10" : "").I32(1000).Hex("01 00 01 00");

        const auto layer = Tests::FromStream<Layer>(bytes, version, &project);
        EXPECT_EQ(layer->PaperTextColor.Get(), version >= 2019000013 ? Color(13, 14, 15, 16) : Color(5, 6, 7, 8));
        EXPECT_EQ(layer->PaperPriority.Get(), Layer::Priority::High);
        EXPECT_TRUE(layer->Locked.Get() && !layer->FixtureSimulation.Get());
        EXPECT_EQ(Tests::StreamOf(*layer->Clone(&project, true), version), bytes.Bytes());
        Tests::ExpectEveryCutFails<Layer>(bytes, version, &project);

        BlockTree root("Project");
        // Version 0 lies before the text colour, so the tree is read with the line colour (5, 6,
        // 7, 8) even when the layer had (13, 14, 15, 16). The streams compared below are also of
        // version 0, which leaves the differing colour out.
        const auto keyed = Tests::FromTree<Layer>(*layer->WriteBlockTree(context, root), 0, &project);
        EXPECT_EQ(keyed->PaperTextColor.Get(), Color(5, 6, 7, 8));
        EXPECT_EQ(Tests::StreamOf(*keyed, 0), Tests::StreamOf(*layer, 0));
    }
}

TEST_F(SceneStorageTest, AFilterSetShowsItsLayersAndWhatHasNone) {
    Layer& listed = AddLayer();
    const auto bytes = ByteBuilder().Fill(16, 1).String("Act 1").U32(3).U32(1).Raw(listed.GetIdentifier().ToBytes());
    FilterSet& set = project.FilterSets.AddWithoutUndo(Tests::FromStream<FilterSet>(bytes, LatestVersion, &project));
    Tests::ExpectEveryCutFails<FilterSet>(bytes, LatestVersion, &project);
    BlockTree root("Project");
    EXPECT_EQ(Tests::StreamOf(*Tests::FromTree<FilterSet>(*set.WriteBlockTree(context, root), 0, &project)),
              bytes.Bytes());

    Static& cube = AddCube();
    EXPECT_TRUE(cube.IsIncludedBy(set));
    cube.Layer.Set(&AddLayer(), WithoutUndo);
    EXPECT_FALSE(cube.IsIncludedBy(set));
    cube.Layer.Set(&listed, WithoutUndo);
    EXPECT_TRUE(cube.IsIncludedBy(set));

    // The removal is recorded for undo, unlike the layer changes above. An empty set hides a
    // static that has a layer, and undoing brings the entry and the static back.
    set.Items.Remove(*set.Items.GetAt(0));
    EXPECT_FALSE(cube.IsIncludedBy(set));
    Undo();
    EXPECT_TRUE(cube.IsIncludedBy(set));
}

} // namespace Model::Base
