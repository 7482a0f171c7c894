/*
 * Builds small projects in memory and checks the HTML pages that reports make from them, along
 * with the reports' stored forms and change notices. Tests add fixtures, trusses or scenery, let
 * PageOf update a report and render it, and look for texts in the order in which they must stand.
 * Rows belong to the last update, so a report does not show a fixture added since then. One test
 * hands the pages to outside tools, and the last ones work on streams.
 */
#include "Core/Imaging/Image.h"
#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Lighting/LightingFixtureWheel.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Markers/ReportItem.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Reports/Equipment.h"
#include "Model/Reports/FixtureLocations.h"
#include "Model/Reports/Fixtures.h"
#include "Model/Wizards/Scenery/FlatScreen.h"
#include "Model/Wizards/Scenery/Panel.h"
#include "Model/Wizards/Scenery/StageDeck.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/ChangedBuiltInFile.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Model/ChangeLog.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tests/Support/OutsideTools.h"
#include "Tools/Fixtures/GenericFixtures.h"

#include <gmock/gmock.h>

namespace Model::Reports {

using namespace Base;
using namespace Tests;
using testing::HasSubstr;
using testing::Not;

class ReportTest : public ProjectTest {
protected:
    LightingFixture& AddProfile(int channel = 1, const String& location = {}) {
        LightingFixture& profile = project.Selectables.AddWithoutUndo(Tools::Fixtures::CreateProfile(&project));
        // The fixed weight makes totals easy to trace: three profiles give 60kg.
        profile.Weight.Set(20, WithoutUndo);
        profile.Channel.Set(channel, WithoutUndo);
        profile.LabelText.Set(location, WithoutUndo);
        return profile;
    }

    std::string PageOf(Report& report) {
        // The guard is held over both calls, so the page shows the rows that this update has
        // built.
        const WriteGuard guard(project);
        report.Update();
        return report.WriteHTML().ToUtf8();
    }

    std::string PageOf(ReportKinds kind) { return PageOf(*Report::Create(kind, &project)); }

    static void ExpectInOrder(const std::string& page, std::initializer_list<const char*> texts) {
        std::size_t position = 0;
        for (const char* text : texts) {
            // The search starts where the previous text was found, so neighbours that are equal or
            // overlap can match at one place. A missing text ends this helper but not the calling
            // test, as ASSERT returns from the function it stands in.
            position = page.find(text, position);
            ASSERT_NE(position, std::string::npos) << text << " in\n" << page;
        }
    }
};

TEST_F(ReportTest, EquipmentIsCountedAndSummed) {
    for (int count = 0; count < 3; ++count)
        AddProfile();
    // The fourth profile lies on a layer that is kept out of reports, so the page has to say 3 and
    // 60kg, not 4 and 80kg.
    Layer& spares = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    spares.IncludeInReports.Set(false, WithoutUndo);
    AddProfile().Layer.Set(&spares, WithoutUndo);
    project.Selectables.AddWithoutUndo(std::make_unique<Wizards::StageDeck>(&project));
    project.Selectables.AddWithoutUndo(std::make_unique<Wizards::Panel>(&project));
    project.Selectables.AddWithoutUndo(std::make_unique<Wizards::FlatScreen>(&project));

    const std::string page = PageOf(ReportKinds::Equipment);
    // 2250 W for three profiles, or 750 W each, is written as whole kilowatts and the remaining
    // watts.
    ExpectInOrder(page, {">3<", "60kg", "2kW 250W"});
    // The deck, the panel and the screen were added in that order, but the page has them by name.
    ExpectInOrder(page,
                  {"Flatscreen", "482.6mm Standard", "Panel", "Stage deck", "Rectangular 2m x 1m, 1m", "43kg", "400W"});
}

TEST_F(ReportTest, EquipmentListsFittingsAndTrussesInTheirOwnSections) {
    String type;
    for (int count = 0; count < 2; ++count) {
        LightingFixture& profile = AddProfile();
        type = profile.GetTypeName();
        profile.ExternalAccessory.Set(LightingFixture::AccessoryTypes::Barndoors, WithoutUndo);
        auto frames = std::make_unique<FrameList>(&project, true);
        auto filter = std::make_unique<Filter>(&project);
        filter->Make.Set("Lee", WithoutUndo);
        filter->Name.Set("Full CT Blue", WithoutUndo);
        auto gobo = std::make_unique<Gobo>(&project);
        gobo->Name.Set("Breakup", WithoutUndo);
        // The three frames hold a filter, a gobo and nothing, so two fixtures give a count of 2
        // for either fitting.
        frames->Frames.AddWithoutUndo(std::make_unique<FrameList::Frame>(&project, std::move(filter)));
        frames->Frames.AddWithoutUndo(std::make_unique<FrameList::Frame>(&project, nullptr, std::move(gobo)));
        frames->Frames.AddWithoutUndo(std::make_unique<FrameList::Frame>(&project));
        profile.SlotFrames.Set(std::move(frames), WithoutUndo);
    }
    auto truss = Truss::Create(&project);
    truss->Type.Store(TrussTypes::RectangularSection);
    truss->Make.Store("Prolyte");
    truss->Name.Store("Box 30");
    truss->Weight.Store(40);
    // Read before the truss moves into the project, as the local pointer must not be used after
    // that.
    const String description = "Prolyte " + truss->GetDescription();
    project.Selectables.AddWithoutUndo(std::move(truss));
    // Five more of the same truss, whose weight the first one gives.
    auto& item = project.Selectables.AddWithoutUndo(std::make_unique<ReportItem>(&project));
    item.Section.Set(ReportItem::Sections::Trusses, WithoutUndo);
    // The item joins the truss's row by having the same text, make included: 1 + 5 gives the 6 on
    // the page.
    item.ItemName.Set(description, WithoutUndo);
    item.Multiplier.Set(5, WithoutUndo);
    // The differing weight shows which one counts: 6 × 40 is the 240kg expected, while 40 + 5 × 99
    // would be 535kg.
    item.Weight.Set(99, WithoutUndo);

    Equipment report(&project);
    report.GobosText.Store("Spare gobos in the case");
    const String barndoors = LightingFixture::GetAccessoryTypeName(LightingFixture::AccessoryTypes::Barndoors);
    ExpectInOrder(PageOf(report),
                  {">Filters<", ">2<", "Lee Full CT Blue", type.ToUtf8().c_str(), ">Gobos<", ">2<", "Breakup",
                   "Spare gobos in the case", ">Accessories<", ">2<", barndoors.ToUtf8().c_str(), ">Trusses<", ">6<",
                   description.ToUtf8().c_str(), "240kg", "240kg", "</table>"});
    report.IncludeFilters.Store(false);
    // The free text for gobos leaves the page together with their section.
    report.IncludeGobos.Store(false);
    EXPECT_THAT(PageOf(report), Not(HasSubstr(">Filters<")));
    EXPECT_THAT(PageOf(report), Not(HasSubstr("Spare gobos")));
}

TEST_F(ReportTest, TextsAreEscapedAndLongTablesMarked) {
    project.ProjectName.Set(u"A&B <é>", WithoutUndo);
    for (int count = 0; count < 10; ++count)
        AddProfile();
    // The special characters come out as decimal references: & is 38, < is 60, é is 233 and > is
    // 62.
    EXPECT_THAT(PageOf(ReportKinds::Fixtures), HasSubstr("A&#38;B &#60;&#233;&#62;"));
    EXPECT_THAT(PageOf(ReportKinds::Fixtures), Not(HasSubstr("class=\"large\"")));
    // Ten rows are still a plain table; the eleventh makes it a large one.
    AddProfile();
    EXPECT_THAT(PageOf(ReportKinds::Fixtures), HasSubstr("class=\"large\""));
}

TEST_F(ReportTest, TheStylesheetMayBeWideOrMissing) {
    using namespace std::string_view_literals;
    constexpr auto Name = "Texts/ReportStylesheet.css"sv;
    constexpr auto Head = "</title>\r\n\t\t<style type=\"text/css\"><!--\r\n"sv;
    EXPECT_THAT(PageOf(ReportKinds::FrameLists), HasSubstr(std::string(Head) + "body {\r\n"));
    {
        // The bytes are a UTF-16 little-endian mark, then p, a space and the two braces, with a
        // zero byte after each. The sv suffix keeps the zeros, at which a plain C string would
        // end. This text has no line end of its own, so what closes the style element follows on
        // the same line.
        const ChangedBuiltInFile wide(Name, "\xFF\xFEp\0 \0{\0}\0"sv);
        EXPECT_THAT(PageOf(ReportKinds::FrameLists), HasSubstr(std::string(Head) + "p {}\t\t--></style>\r\n"));
    }
    // An empty file and an absent one must look alike: the head closes without a style element.
    for (const std::optional<std::string_view> content : {std::optional(""sv), std::optional<std::string_view>()}) {
        const ChangedBuiltInFile missing(Name, content);
        EXPECT_THAT(PageOf(ReportKinds::FrameLists), HasSubstr("</title>\r\n\t</head>\r\n\t<body>\r\n"));
    }
    // Each byte of the page is one character.
    project.ProjectName.Set(String(u"\u0080"), WithoutUndo);
    const WriteGuard guard(project);
    // U+0080 stays a character, whereas é becomes a reference. The search runs over UTF-16 units,
    // and no update is needed because the project's name does not come from the rows.
    EXPECT_NE(Report::Create(ReportKinds::FrameLists, &project)->WriteHTML().View().find(u"\u0080 "),
              std::u16string_view::npos);
}

// Python's HTML parser reads the page, every element that it opens must close in order, and the logo's data must be a
// PNG that ImageMagick reads. Tidy finds no error: it may warn of what older HTML allows.
TEST_F(ReportTest, AnOutsideParserReadsThePageAndItsLogo) {
    const Ref<Image> logo = Image::Create(2, 1, false);
    constexpr std::uint8_t Pixels[] = {0, 0, 255, 255, 255, 128, 0, 255}; // Red, then a blue with some green.
    std::ranges::copy(Pixels, logo->Pixels().begin());
    project.DrawingLogo.Set(ImageStoredImage::FindOrCreate(logo, &project.GetImageStore()), WithoutUndo);
    AddProfile(1, "Pipe 1");

    const TemporaryFolder folder;
    for (const ReportKinds kind :
         {ReportKinds::Equipment, ReportKinds::Fixtures, ReportKinds::FrameLists, ReportKinds::FixtureLocations}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::string page = PageOf(kind);
        WriteFile(folder.Path() / "page.html", Core::IO::BytesOf(page));
        // Image and meta elements have no end tag, so the parser keeps them off its stack. Tidy
        // exits with 1 for warnings and 2 for errors, hence the test for less than 2. The steps
        // are joined by &&, so one that fails keeps the later output from appearing.
        const ByteVector answer = RunTool(folder.Path(), R"(python3 -c "
import base64, html.parser
class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.open, self.logo = [], None
    def handle_starttag(self, tag, attributes):
        if tag == 'img':
            self.logo = dict(attributes)['src']
        if tag not in ('img', 'meta'):
            self.open.append(tag)
    def handle_endtag(self, tag):
        if tag not in ('img', 'meta'):
            assert self.open.pop() == tag, tag
page = Page()
page.feed(open('page.html', encoding='latin-1').read())
page.close()
assert not page.open, page.open
kind, data = page.logo.split(',')
open('logo.png', 'wb').write(base64.b64decode(data, validate=True))
print(kind)
" && { tidy -q -e page.html 2> tidy.txt; test $? -lt 2; } && ! grep Error: tidy.txt &&
convert logo.png -depth 8 rgb:- | od -An -tu1 -w6)");
        // The pixels are stored blue first, so 0, 0, 255 comes back as 255 0 0, and 255, 128, 0 as
        // 0 128 255. The first line is the part of the logo's source before its comma.
        EXPECT_EQ(std::string(answer.begin(), answer.end()), "data:image/png;base64\n 255   0   0   0 128 255\n");
    }
}

TEST_F(ReportTest, NumbersSortByValueAndATrussGivesItsName) {
    // Compared as texts, 10 and 11 would come before 9, and Pipe 10 before Pipe 2.
    AddProfile(10, "Pipe 10");
    AddProfile(9, "Pipe 2");
    // This profile has no location of its own, so Upstage has to come from the unit of the truss.
    AddProfile(11);
    auto truss = Truss::Create(&project);
    truss->Type.Store(TrussTypes::RectangularSection);
    truss->Unit.Store("Upstage");
    project.Selectables.AddWithoutUndo(std::move(truss));

    Fixtures fixtures(&project);
    fixtures.SortKey.Store(Fixtures::SortKeys::Channel);
    ExpectInOrder(PageOf(fixtures), {">9<", ">10<", ">11<", "Upstage"});
    ExpectInOrder(PageOf(ReportKinds::FixtureLocations), {"Pipe 2", "Pipe 10", "Upstage"});
}

TEST_F(ReportTest, RowsThatTieOnTheKeyFollowTheirTieBreak) {
    Universe& universe = project.Universes.AddWithoutUndo(std::make_unique<Universe>(&project));
    universe.Name.Set("1", WithoutUndo);
    // Addresses count from 0 here and from 1 on the page: 9, 19 and 8 show as 1.10, 1.20 and 1.9,
    // after the universe's name.
    const std::pair<const char*, std::uint16_t> placed[] = {{"U", 9}, {"T", 19}, {"U", 8}};
    for (const auto& [unit, address] : placed) {
        LightingFixture& profile = AddProfile();
        profile.Unit.Set(unit, WithoutUndo);
        profile.Patch(1, &universe, address, WithoutUndo);
    }
    AddProfile(7);
    AddProfile(3);

    Fixtures fixtures(&project);
    // The initial key puts T before U; the two rows in U then follow their addresses by value, 9
    // before 10.
    ExpectInOrder(PageOf(fixtures), {">T<", ">1.20<", ">U<", ">1.9<", ">U<", ">1.10<"});
    fixtures.SortKey.Store(Fixtures::SortKeys::Patch);
    // Unpatched fixtures come first, by channel, and the patched ones follow by address.
    ExpectInOrder(PageOf(fixtures), {">3<", ">7<", ">1.9<", ">1.10<", ">1.20<"});
}

TEST_F(ReportTest, EditedFrameListsAreCountedByTheirWheels) {
    const Uuid edited = Uuid::Create();
    // Adds a wheel whose list has a gobo in slot 1 and an empty slot 2. The gobo's name is read
    // before the gobo moves into its frame.
    const auto addWheel = [&](LightingFixture& fixture, const Uuid& identifier) {
        auto frames = std::make_unique<FrameList>(&project);
        frames->Name.Set("Wheel A", WithoutUndo);
        auto gobo = std::make_unique<Gobo>(&project);
        gobo->Name.Set("Breakup", WithoutUndo);
        const String goboName = gobo->GetFullName();
        frames->Frames.AddWithoutUndo(std::make_unique<FrameList::Frame>(&project, nullptr, std::move(gobo)));
        frames->Frames.AddWithoutUndo(std::make_unique<FrameList::Frame>(&project));
        frames->SetIdentifier(identifier);
        auto wheel = LightingFixtureWheel::Create(&project);
        wheel->FrameList.Set(std::move(frames), WithoutUndo);
        fixture.Wheels.AddWithoutUndo(std::move(wheel));
        return goboName;
    };
    const String goboName = addWheel(AddProfile(), edited);
    // The same identifier makes this the same list in a second fixture, so it raises the use count
    // and does not add a table.
    addWheel(AddProfile(), edited);
    LightingFixture& untouched = AddProfile();
    addWheel(untouched, Uuid::Create());
    // The new wheel is the last one, whatever wheels the profile came with.
    FrameList& unedited = *untouched.Wheels.GetAt(untouched.Wheels.GetCount() - 1)->FrameList;
    // A list whose original is itself counts as unedited and has to stay out of the report.
    unedited.OriginalIdentifier = unedited.GetIdentifier();

    const std::string page = PageOf(ReportKinds::FrameLists);
    ExpectInOrder(page, {"Wheel A", ">1<", goboName.ToUtf8().c_str(), ">2<", "(no)", "Used in 2 fixtures"});
    // The unedited list has the same name, so its absence shows in that no table starts after the
    // first mention.
    EXPECT_EQ(page.find("<table", page.find("Wheel A")), std::string::npos);
}

TEST_F(ReportTest, ALocationListsItsTrussesAndItemsWhenAsked) {
    auto truss = Truss::Create(&project);
    truss->Type.Store(TrussTypes::RectangularSection);
    truss->Unit.Store("Upstage");
    truss->Name.Store("Box 30");
    truss->Weight.Store(40);
    project.Selectables.AddWithoutUndo(std::move(truss));
    auto& item = project.Selectables.AddWithoutUndo(std::make_unique<ReportItem>(&project));
    item.Section.Set(ReportItem::Sections::Trusses, WithoutUndo);
    item.ItemName.Set("Spigot", WithoutUndo);
    item.Multiplier.Set(3, WithoutUndo);
    item.Weight.Set(2, WithoutUndo);
    // The label text places the item at the truss's location, where the weights add up: 40 + 3 × 2
    // = 46kg.
    item.LabelText.Set("Upstage", WithoutUndo);

    FixtureLocations report(&project);
    // Trusses are left out until the setting asks for them.
    EXPECT_THAT(PageOf(report), Not(HasSubstr("Box 30")));
    report.IncludeTrusses.Store(true);
    ExpectInOrder(PageOf(report), {">Upstage<", ">1<", ">Box 30<", "40kg", ">3<", "Truss Spigot", "6kg", "46kg"});
}

TEST_F(ReportTest, NotesChooseTheFixturesAndMayShowUnderThem) {
    AddProfile(1).Note.Set("Check lamp", WithoutUndo);
    AddProfile(2);
    Fixtures fixtures(&project);
    // This chooses the fixtures but does not print their notes. That takes IncludeNotes, which
    // gives the note a cell across four columns and changes the heading.
    fixtures.WithNotesOnly.Store(true);
    const std::string chosen = PageOf(fixtures);
    EXPECT_THAT(chosen, HasSubstr(">1<"));
    EXPECT_THAT(chosen, Not(HasSubstr(">2<")));
    EXPECT_THAT(chosen, Not(HasSubstr("Check lamp")));
    fixtures.IncludeNotes.Store(true);
    ExpectInOrder(PageOf(fixtures), {">Fixture / Note<", ">1<", "<td class=\"inline\" colspan=\"4\">Check lamp<"});
}

TEST_F(ReportTest, TheKeyedFormKeepsTheSortKeysThatItKnows) {
    using Keys = Fixtures::SortKeys;
    // Unit survives the keyed form, whereas Purpose is read back as Circuit.
    for (const auto& [written, read] : {std::pair{Keys::Unit, Keys::Unit}, {Keys::Purpose, Keys::Circuit}}) {
        Fixtures fixtures(&project);
        fixtures.SortKey.Store(written);
        ProjectSerializationContext context;
        BlockTree parent("Project");
        const auto copy = FromTree<Report>(*fixtures.WriteElement(context, parent), LatestVersion, &project);
        EXPECT_EQ(static_cast<Fixtures&>(*copy).SortKey.Get(), read);
    }
}

TEST_F(ReportTest, ASettingRebuildsTheRowsAndThenAnnouncesThem) {
    auto& report =
        static_cast<Fixtures&>(project.Reports.AddWithoutUndo(Report::Create(ReportKinds::Fixtures, &project)));
    AddProfile(7);
    // PageOf would update the rows, so the page is written directly: adding a fixture does not
    // rebuild them by itself.
    EXPECT_THAT(report.WriteHTML().ToUtf8(), Not(HasSubstr(">7<")));
    ChangeLog log(report);
    report.Name.Set("Rig", WithUndo);
    // The content notice comes after the property's own, so a listener that waits for it finds the
    // new rows.
    EXPECT_THAT(log.Take(), testing::ElementsAre(Report::NameId, Report::ContentChangedId));
    EXPECT_THAT(report.WriteHTML().ToUtf8(), HasSubstr(">7<"));
}

TEST_F(ReportTest, OnlyLaterStreamsGiveAReportItsIdentifier) {
    constexpr const char* Identifier = "00112233-4455-6677-8899-aabbccddeeff";
    // The two versions lie on either side of the gate. The older stream has no identifier, and the
    // report then ends up with a different one.
    for (const FileVersion version : {2019000999, 2019001000}) {
        ByteBuilder bytes;
        bytes.U32(2);
        if (version > 2019000999)
            bytes.Uuid(Identifier);
        bytes.String("Wheels").String("As rigged").Fill(16, 0);
        const auto report = FromStream<Report>(bytes, version, &project);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->GetIdentifier() == Uuid::FromLiteral(Identifier), version > 2019000999);
        EXPECT_EQ(report->GeneralText.Get(), "As rigged");
        // Writing at the version that was read must give the same bytes, so the older form leaves
        // the identifier out again.
        EXPECT_EQ(StreamOf(*report, version), bytes.Bytes());
    }
}

TEST_F(ReportTest, AnUnknownKindFailsTheRead) {
    std::vector<std::uint8_t> bytes = StreamOf(Equipment(&project));
    ExpectEveryCutFails<Report>(bytes, LatestVersion, &project);
    // The stream starts with the kind, lowest byte first, and 4 is not a known one. The cuts are
    // tried before this, on bytes that are still valid.
    bytes.front() = 4;
    ProjectDeserializationContext context(LatestVersion);
    Core::IO::MemoryStreamReader reader(bytes);
    EXPECT_FALSE(Report::ReadStream(context, reader, &project));
    EXPECT_TRUE(context.HasError());
}

} // namespace Model::Reports
