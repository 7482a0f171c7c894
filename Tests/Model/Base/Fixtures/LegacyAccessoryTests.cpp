/*
 * Checks how a stored fixture picks up accessories that older projects kept as sibling elements
 * behind it. Version 20009001 still looks there for a front mount, while 20009002 leaves the
 * siblings alone.
 */
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tools/Fixtures/GenericFixtures.h"

namespace Model::Base {

using LegacyAccessories = Tests::ProjectTest;

TEST_F(LegacyAccessories, AreTakenFromTheTwoElementsAfterTheirHost) {
    ProjectSerializationContext context;
    const auto selectable = BlockTree::Create("Selectable");
    ASSERT_TRUE(Tools::Fixtures::CreateProfile(&project)->WriteBlockTree(context, *selectable));
    // The empty element uses up the first of the two places after the host. The scroller takes the
    // second, so the yoke lies beyond them and must be ignored.
    selectable->AddChild("Empty");
    ASSERT_TRUE(Tools::Fixtures::CreateScroller(&project)->WriteBlockTree(context, selectable->AddChild("Second")));
    ASSERT_TRUE(Tools::Fixtures::CreateMovingYoke(&project)->WriteBlockTree(context, selectable->AddChild("Third")));

    for (const FileVersion version : {20009001, 20009002}) {
        const auto read = Tests::FromTree<Selectable>(*selectable, version, &project);
        ASSERT_TRUE(read);
        const auto& host = dynamic_cast<LightingFixture&>(*read);
        EXPECT_EQ(host.FrontMount && host.FrontMount->Host.Get() == &host, version == 20009001);
        EXPECT_FALSE(host.Yoke);
    }
}

} // namespace Model::Base
