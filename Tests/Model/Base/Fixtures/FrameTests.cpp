/*
 * Checks filters, gobos and frame lists in three respects: the colour a filter lets through, the
 * bytes and element trees they are stored as, and the way an edit spreads to copies. CatalogBytes
 * builds the head that filter and gobo records share, and a test appends the fields of the one
 * kind. The fixture class fills its project without undo steps, so that a test can count and take
 * back just the edits it makes. The edit tests also follow the identifier, which a list and its
 * copy still share after an edit has spread.
 */
#include "Core/Imaging/Image.h"
#include "Core/Types/Angles.h"
#include "Model/Base/Bodies/ImageStore.h"
#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ChangeLog.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tests/Support/VectorMatchers.h"

namespace Model::Base {

namespace {

/// The identifiers, the revisions and the five texts.
Tests::ByteBuilder CatalogBytes(std::uint32_t recognizedScheme) {
    // The order of the strings matters: the second is read back as the short name "A", the second
    // and fifth together as the full name "A C", and the fourth as the part number "P7".
    Tests::ByteBuilder bytes;
    bytes.Fill(16, 1).Fill(16, 2).U32(5).U32(1).U32(recognizedScheme);
    return bytes.String("Generic").String("A").String("").String("P7").String("C");
}

} // namespace

TEST(FilterTest, TransmitsByTheTemperatureOfTheSource) {
    Filter filter(nullptr);
    EXPECT_THAT(filter.GetTransmittedColor(6504), Tests::IsNear({0.9717f, 1.0452f, 1.0425f}, 0.0002f));
    EXPECT_THAT(filter.GetTransmittedColor(3200), Tests::IsNear({1.2631f, 0.9633f, 0.4205f}, 0.0002f));

    filter.SetColor(FilterColor({0.17f, 0.005f, 0.01f}));
    EXPECT_GT(filter.GetTransmittedColor(6504).y, 0) << "a violet beyond the gamut takes no light away";

    // The filter colour is exactly the white of its own reference temperature, so it has to
    // display as plain white although 3200 K looks orange beside 6504 K.
    filter.SetColor(FilterColor(Core::Types::XyyColor::FromColorTemperature(3200), 3200));
    EXPECT_EQ(filter.GetDisplayColor(), Color(255, 255, 255));
}

TEST(FilterTest, ReadsAndWritesBothColorsOfTheStream) {
    // Both cases describe the same red. The older version holds it as four colour bytes, the newer
    // as x, y, Y and a reference temperature; the two floats after it are alike in both, and the
    // last of them is the vertical frost.
    const std::pair<FileVersion, Tests::ByteBuilder> cases[] = {
        {230000005, CatalogBytes(2).Hex("ff 00 00 ff").Floats({0.25f, 0.5f})},
        {230000006, CatalogBytes(2).Floats({0.6401f, 0.33f, 0.2126f, 6504, 0.25f, 0.5f})}};
    for (const auto& [version, bytes] : cases) {
        const auto filter = Tests::FromStream<Filter>(bytes, version, nullptr);
        EXPECT_NEAR(filter->GetColor().x, 0.6401f, 0.0001f);
        EXPECT_NEAR(filter->GetColor().Y, 0.2126f, 0.0001f);
        EXPECT_EQ(filter->VerticalFrost.Get(), 0.5f);
        EXPECT_EQ(filter->GetShortName(), "A");
        EXPECT_EQ(filter->GetFullName(), "A C");
        // Writing in the version that was read must give the same bytes back, so for the older
        // version the colour has to survive the way from bytes to x, y, Y and back without a
        // rounding change.
        EXPECT_EQ(Tests::StreamOf(*filter, version), bytes.Bytes());
        Tests::ExpectEveryCutFails<Filter>(bytes, version, nullptr);
    }

    // Twelve fill bytes take the place of the four colour bytes and the two floats. Black has no
    // chromaticity to divide by, yet the result must be zero and not an undefined number.
    const auto black = Tests::FromStream<Filter>(CatalogBytes(2).Fill(12), 230000005, nullptr);
    EXPECT_THAT(black->GetTransmittedColor(3200), Tests::IsNear({0, 0, 0}));
}

TEST(FilterTest, ItsElementKeepsTheColorInEveryScheme) {
    Filter filter(nullptr);
    filter.SetColor(FilterColor({0.2f, 0.3f, 0.4f}, 3200));
    // Scheme 2 keeps the colour with its 3200 K reference. Scheme 1 has no place for the
    // reference, so the colour comes back based on 6504 K: its numbers differ, but as sRGB it
    // still looks like the original filter.
    for (const std::uint32_t scheme : {1, 2}) {
        filter.LibrarySchemeRevision = scheme;
        StreamingContext context;
        const auto root = BlockTree::Create("Root");
        const auto read = Tests::FromTree<Filter>(*filter.WriteBlockTree(context, *root), 0, nullptr);
        EXPECT_EQ(read->GetColor().ReferenceTemperature, scheme == 2 ? 3200 : 6504);
        EXPECT_EQ(read->GetColor() == filter.GetColor(), scheme == 2);
        EXPECT_EQ(scheme == 2 ? read->GetDisplayColor() : read->GetColor().ToSrgb(), filter.GetDisplayColor());
    }
}

TEST(GoboTest, OnlyPrismsHaveFacets) {
    // Indexed by type minus 11, so that type 13, a three-sided prism, finds counts[2] = 3. The
    // zeros at both ends are the types 11 and 24, which have no facets.
    const std::size_t counts[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 5, 6, 5, 6, 0};
    for (int type = 11; type <= 24; ++type)
        EXPECT_EQ(Gobo::GetFacetTable(Gobo::Types{type}).Facets.size(), counts[type - 11]) << type;
    EXPECT_EQ(Gobo::GetFacetTable(Gobo::Types::Pattern).Scale, 1);
    EXPECT_THAT(Gobo::GetFacetTable(Gobo::Types::Prism5WithCenter).Facets[2],
                testing::FieldsAre(0.33f, Core::Types::HalfPi));
}

class FrameListTest : public Tests::ProjectTest {
protected:
    // Store leaves no undo step behind, which the edits below rely on: they build a filter in the
    // middle of an edit and still expect one step in all.
    std::unique_ptr<Filter> MakeFilter(const String& code) {
        auto filter = std::make_unique<Filter>(&project);
        filter->Code.Store(code);
        filter->Make.Store(nullptr);
        return filter;
    }

    /// The filters A, B and C, in two copies in the project.
    std::pair<FrameList&, FrameList&> AddCopies(bool isSlotFrames = false) {
        // The local list is just a pattern and dies on return. The references that are handed out
        // belong to the two clones, which the project owns.
        FrameList list(&project, isSlotFrames);
        for (const char* code : {"A", "B", "C"})
            list.Frames.AddWithoutUndo(std::make_unique<FrameList::Frame>(&project, MakeFilter(code)));
        return {project.FrameLists.AddWithoutUndo(list.Clone(&project)),
                project.FrameLists.AddWithoutUndo(list.Clone(&project))};
    }
};

TEST_F(FrameListTest, AnEditReachesEveryCopyAndIsUndoneAsOne) {
    const auto [list, copy] = AddCopies();
    // A second call gives a list with equal frames but a separate origin. It proves that edits are
    // passed on by kinship and not because the contents match.
    const FrameList& stranger = AddCopies().first;
    // The expected texts follow from A, B, C: removing index 1 leaves "A, C", while emptying the
    // filter of frame 0 gives "B, C" because an open frame adds nothing to the text.
    const std::pair<std::function<void(FrameList&)>, String> edits[] = {
        {[](FrameList& each) { each.Frames.Remove(*each.Frames.GetAt(1)); }, "A, C"},
        {[&](FrameList& each) { each.Frames.Insert(1, std::make_unique<FrameList::Frame>(&project, MakeFilter("N"))); },
         "A, N, B, C"},
        {[&](FrameList& each) { each.Frames.GetAt(2)->Filter.Set(MakeFilter("N"), WithUndo); }, "A, B, N"},
        {[](FrameList& each) { each.Frames.GetAt(0)->Filter.Set(nullptr, WithUndo); }, "B, C"}};
    for (const auto& [edit, text] : edits) {
        const Uuid before = list.GetIdentifier();
        edit(list);
        EXPECT_EQ(copy.GetFramesText(true, true), text);
        EXPECT_EQ(stranger.GetFramesText(true, true), "A, B, C");
        // The changed list gets a new identifier, since the old one stood for the old frames, and
        // the copy has to take over the same new one to remain its copy.
        EXPECT_NE(list.GetIdentifier(), before);
        EXPECT_EQ(copy.GetIdentifier(), list.GetIdentifier());

        // The changes to the list and to its copy form a single step. Taking it back also restores
        // A, B, C for the next edit in the table, so the edits don't build on one another.
        EXPECT_EQ(UndoCount(), 1u);
        Undo();
        EXPECT_EQ(list.GetFramesText(true, true), "A, B, C");
        EXPECT_EQ(copy.GetFramesText(true, true), "A, B, C");
    }

    // The name is shared between copies, whereas the make stays with the list on which it was set.
    list.Name.Set("Wheel", WithUndo);
    list.Make.Set("Generic", WithUndo);
    EXPECT_EQ(copy.Name.Get(), "Wheel");
    EXPECT_EQ(copy.Make.Get(), "");
}

TEST_F(FrameListTest, SlotFramesKeepTheirEditsButTellTheirOwner) {
    const auto [list, copy] = AddCopies(true);
    Tests::ChangeLog log(project);
    // With slot frames the edit stays in this list, so the copy keeps all three filters. The
    // project still hears of the change through the frame's FilterId.
    list.Frames.GetAt(0)->Filter.Set(nullptr, WithUndo);
    EXPECT_EQ(copy.GetFramesText(true, false), "A, B, C");
    EXPECT_THAT(log.Take(), testing::Contains(FrameList::Frame::FilterId));
}

TEST_F(FrameListTest, AGobosNameAndImageReachItsCopies) {
    Gobo& gobo = project.Gobos.AddWithoutUndo(std::make_unique<Gobo>(&project));
    const Gobo& stranger = project.Gobos.AddWithoutUndo(std::make_unique<Gobo>(&project));
    FrameList& list = AddCopies(true).first;
    const Gobo& copy =
        *list.Frames.AddWithoutUndo(std::make_unique<FrameList::Frame>(&project, nullptr, gobo.Clone(&project))).Gobo;

    const Uuid before = gobo.GetIdentifier();
    // The code belongs to the single gobo: it neither reaches the clone nor renews the identifier.
    // The image and the name below do both.
    gobo.Code.Set("G1", WithUndo);
    EXPECT_EQ(copy.Code.Get(), "");
    EXPECT_EQ(gobo.GetIdentifier(), before);

    gobo.Image.Set(ImageStoredImage::FindOrCreate(Image::Create(2, 2, false), ImageStore::Of(&project)), WithUndo);
    gobo.Name.Set("Leaves", WithUndo);
    // The list also holds the filters A, B and C, but the first argument leaves them out and so
    // just the gobo's name remains.
    EXPECT_EQ(list.GetFramesText(false, true), "Leaves");
    EXPECT_EQ(copy.Image.Get(), gobo.Image.Get());
    EXPECT_EQ(stranger.Name.Get(), "");
    EXPECT_NE(gobo.GetIdentifier(), before);
    EXPECT_EQ(copy.GetIdentifier(), gobo.GetIdentifier());

    const auto other = Project::Create();
    // An image lives in the store of its project. Cloning into another project therefore has to
    // enter it in that project's store, while its id stays the same.
    EXPECT_EQ(gobo.Clone(other.get())->Image.Get()->GetStore(), &other->GetImageStore());
    EXPECT_EQ(Tests::ThroughStream<Gobo>(gobo, other.get())->Image.Get()->GetId(), gobo.Image.Get()->GetId());

    Undo();
    EXPECT_EQ(copy.Name.Get(), "");
}

TEST_F(FrameListTest, ReadsAndWritesEveryKindOfFrame) {
    Tests::ByteBuilder bytes;
    bytes.Fill(16, 7).Fill(16, 8).U32(0).String("Generic").String("Wheel").U32(3).U8(2);
    // The byte before a frame tells its kind: 2 is an open frame, 0 a filter and 1 a gobo. The
    // open frame has no data of its own, so the next kind follows at once.
    bytes.U8(0).Raw(CatalogBytes(2).Floats({0.3f, 0.3f, 0.5f, 6504, 0, 0}));
    bytes.U8(1).Raw(CatalogBytes(1).U32(13).U8(0).String("tag"));

    const auto list = Tests::FromStream<FrameList>(bytes, Tests::LatestVersion, &project);
    // The stream's own count of 0 is kept, although three frames were read. The element further
    // down gives 3 instead.
    EXPECT_EQ(list->OriginalFrameCount, 0u);
    EXPECT_EQ(list->Frames.GetAt(2)->Gobo->Type.Get(), Gobo::Types::Prism3);
    // The open frame and the prism take no colour away, so the list as a whole transmits what its
    // one filter does.
    EXPECT_EQ(list->GetTransmittedColor(3200), list->Frames.GetAt(1)->Filter->GetTransmittedColor(3200));
    // The two flags choose which kinds are copied. Without filters, two of the three frames
    // remain, the open one and the gobo.
    EXPECT_EQ(list->Clone(&project, false, true)->Frames.GetCount(), 2u);
    EXPECT_FALSE(list->Clone(&project, true, false)->HasGobo());
    EXPECT_EQ(Tests::StreamOf(*list), bytes.Bytes());
    Tests::ExpectEveryCutFails<FrameList>(bytes, Tests::LatestVersion, &project);

    ProjectSerializationContext context;
    const auto root = BlockTree::Create("Root");
    const BlockTree& element = *list->WriteBlockTree(context, *root);
    EXPECT_TRUE(element.FindChild("OpenFrame"));
    const auto read = Tests::FromTree<FrameList>(element, 0, &project);
    EXPECT_EQ(read->OriginalFrameCount, 3u);
    EXPECT_EQ(read->OriginalIdentifier, list->OriginalIdentifier);
    EXPECT_EQ(read->Frames.GetAt(1)->Filter->PartNo.Get(), "P7");
    EXPECT_TRUE(read->Frames.GetAt(2)->Equals(*list->Frames.GetAt(2)));
}

} // namespace Model::Base
