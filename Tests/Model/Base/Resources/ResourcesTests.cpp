/*
 * Loads the built-in resources and checks their geometry against what the code that draws them
 * relies on: ranges, radii, undersides and unit normals. The other tests swap or remove single
 * built-in files for as long as a local object lives, and check whether loading fails as a whole,
 * goes on without the part, or refuses the file.
 */
#include "Model/Base/Resources/Resources.h"

#include "Communication/Base/LaserImage.h"
#include "Core/Types/Composite/Mesh.h"
#include "Model/Base/Bodies/BodyModel.h"
#include "Model/Plots/PlotSymbol.h"
#include "Model/Wizards/BodyResource.h"
#include "Tests/Support/ChangedBuiltInFile.h"

#include <gmock/gmock.h>

namespace Model::Base {
namespace {

TEST(Resources, HaveTheSizesThatTheirUsersExpect) {
    const auto resources = Resources::Create();
    ASSERT_TRUE(resources);

    const auto points = resources->LaserTestCard->GetPoints();
    EXPECT_GT(points.size(), 30u);
    for (const auto& point : points)
        EXPECT_TRUE(point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1);

    for (const auto& sphere : {resources->Sphere, resources->SimpleSphereIco}) {
        EXPECT_GE(sphere->Polygons.size(), 80u);
        // With a unit normal, a product of 1 fits a vertex at radius 1 whose normal points
        // straight out from the centre.
        for (const auto& polygon : sphere->Polygons)
            EXPECT_NEAR(Dot(polygon.Vertices[0], polygon.Normals[0]), 1, 1e-4);
    }

    const std::pair<Ref<Wizards::BodyResource>, float> undersides[] = {{resources->ActorHeadBase, 0},
                                                                       {resources->ActorShoePlainRight, -0.077f},
                                                                       {resources->ActorShoePlainRightHeel, -0.077f},
                                                                       {resources->ActorShoeHighHeelRight, -0.1f}};
    // The lowest y of a model is where it meets what lies beneath, so a changed model that moves
    // it would float or sink.
    for (const auto& [resource, lowest] : undersides) {
        const BodyModel& model = resource->GetModel();
        EXPECT_NEAR(std::ranges::min(model.Positions, {}, &Vector3f::y).y, lowest, 0.001);
        for (const Vector3f& normal : model.Normals)
            ASSERT_NEAR(normal.Length(), 1, 1e-4);
    }
}

TEST(Resources, NeedEveryFileButTheSpheresAndThePump) {
    for (const char* name : {"Images/VideoTestCard.png", "Models/LaserTestCard.obj", "Models/PowerBolt.obj",
                             "Models/ActorHeadBase.qvr", "Models/ActorShoeHighHeelRightFoot.qvr"}) {
        // Lives for one pass of the loop, so one file at a time is missing.
        const Tests::ChangedBuiltInFile missing(name, std::nullopt);
        EXPECT_FALSE(Resources::Create()) << name;
    }

    const Tests::ChangedBuiltInFile noSphere("Models/Sphere.obj", std::nullopt);
    // Two points and a line, without a face. The name and the flag checked below still come out
    // right, so they don't depend on the file's contents.
    const Tests::ChangedBuiltInFile pump("Models/CentrifugalPump.obj", "v 0 0 0\nv 1 0 0\nl 1 2");
    const auto resources = Resources::Create();
    EXPECT_FALSE(resources->Sphere);
    EXPECT_EQ(resources->CentrifugalPump->Name, "Centrifugal Pump");
    EXPECT_TRUE(resources->CentrifugalPump->FixtureShowInstrumentNumber);
}

TEST(BodyResource, RefusesADamagedFile) {
    constexpr const char* Name = "Models/ActorHeadLips.qvr";
    const std::string sound(Core::BuiltInFiles::Find(Name)->Text());
    std::string noModel = sound;
    noModel[noModel.find("BodyModel")] = 'b';
    // The first byte lost, the last byte lost, and a copy of full length in which just the name of
    // the model block is wrong.
    for (const std::string& damaged : {sound.substr(1), sound.substr(0, sound.size() - 1), noModel}) {
        const Tests::ChangedBuiltInFile file(Name, damaged);
        EXPECT_FALSE(Wizards::BodyResource::Load(Name));
    }
}

} // namespace
} // namespace Model::Base
