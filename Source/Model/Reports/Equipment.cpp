/*
 * Builds the equipment tables in two stages. Update empties the six tallies, sends a visitor
 * through the project to fill them and then sorts them. WriteTables works later from the sorted
 * tallies alone, so it shows the state of the last update. The visitor has an overload for each
 * kind of object that it counts, and it adds rows only for objects that the report covers. A row
 * has a name and a detail, whose meaning changes from tally to tally: for a filter the detail is
 * the type of the fixture that holds it, for a truss it is the text to sort by.
 */
#include "Model/Reports/Equipment.h"

#include "Core/Types/UnitKind.h"
#include "Model/Base/Fixtures/Filter.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Fixtures/Gobo.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Project/StoredFields.h"
#include "Model/Base/Scene/Markers/ReportItem.h"
#include "Model/Base/Scene/Markers/Symbol.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Reports/ReportTexts.h"
#include "Model/Wizards/Scenery/FlatScreen.h"
#include "Model/Wizards/Scenery/Panel.h"
#include "Model/Wizards/Scenery/StageDeck.h"
#include "Services/Translator.h"

namespace Model::Reports {
namespace {

/// Older streams have a text here that nothing shows.
class DroppedTextField final : public Base::StoredField {
public:
    // The text has to be read even though it is dropped. The fields follow one another in the
    // stream, so skipping it would make the next field start in the wrong place.
    void Load(Reading& context, StreamReader& reader) override {
        if (context.Version() < FirstWithout)
            reader.ReadString();
    }
    // Writes an empty text to keep the place that a reader of such a version expects to be filled.
    void Save(Writing& context, StreamWriter& writer) const override {
        if (context.Version() < FirstWithout)
            writer.Write(String::Empty);
    }
    // The field is listed without a key, so a block tree has nothing to load or save for it.
    void Load(Reading&, const BlockTree&, const String&) override {}
    void Save(Writing&, BlockTree&, const String&) const override {}

private:
    // The comparisons are strict: a stream of version 240000000 has the text, one of 240000001
    // does not.
    static constexpr FileVersion FirstWithout = 240000001;
};

String LengthText(float metres) {
    return String::FromQuantity(metres, Core::Types::UnitKind::Length, false, true);
}

String GetAspectName(Wizards::FlatScreen::AspectRatio aspect) {
    // There is no default case, so a value outside the three ratios falls through to the empty
    // text and the screen is named by its size alone.
    switch (aspect) {
    case Wizards::FlatScreen::AspectRatio::FourByThree: return Translate("FlatScreen", "AspectRatio4:3");
    case Wizards::FlatScreen::AspectRatio::SixteenByTen: return Translate("FlatScreen", "AspectRatio16:10");
    case Wizards::FlatScreen::AspectRatio::SixteenByNine: return Translate("FlatScreen", "AspectRatio16:9");
    }
    return String::Empty;
}

void WriteLoadRows(ReportPage& page, const Tally& tally, const String& name, const String& detail) {
    WriteLoadHeader(page, name, detail);
    for (const Tally::Row& row : tally.GetRows())
        WriteLoadRow(page, row);
    WriteLoadSummary(page, tally.GetTotal());
}

void WriteFixtureRows(ReportPage& page, const Tally& tally) {
    WriteLoadRows(page, tally, Translate("Common", "Name"), Translate("Report", "Optics"));
}

// Here the name of a row holds the type and the detail holds the name, so the headings differ from
// those of the fixtures.
void WriteOtherRows(ReportPage& page, const Tally& tally) {
    WriteLoadRows(page, tally, Translate("Report", "Type"), Translate("Common", "Name"));
}

// Used for filters, gobos and accessories. The visitor adds these without a load, so there is
// neither a weight column nor a summary.
void WriteFittingRows(ReportPage& page, const Tally& tally) {
    page.WriteRow("header",
                  {{"#", CellAlignment::Center}, {Translate("Common", "Name")}, {Translate("Report", "Fixture")}});
    for (const Tally::Row& row : tally.GetRows())
        page.WriteRow(nullptr, {row.GetCountCell(), {row.Name}, {row.Detail}});
}

// The detail is left out because it serves only as the sort text. The two blank cells of the
// summary put the total under the weights.
void WriteTrussRows(ReportPage& page, const Tally& tally) {
    page.WriteRow("header", {{"#", CellAlignment::Center},
                             {Translate("Common", "Name")},
                             {Translate("Common", "Weight"), CellAlignment::Right}});
    for (const Tally::Row& row : tally.GetRows())
        page.WriteRow(nullptr, {row.GetCountCell(), {row.Name}, row.GetLoad().GetWeightCell()});
    page.WriteRow("summary", {Cell(), Cell(), tally.GetTotal().GetWeightCell()});
}

} // namespace

// Holds the report by reference and writes straight into its private tallies, so it is meant to
// live only as long as the update that creates it.
class Equipment::UpdateVisitor final : public Base::ProjectVisitor {
public:
    explicit UpdateVisitor(Equipment& report) : m_report(report) {}

    using ProjectVisitor::Visit;

    // What the rows need of frames and materials is read from the objects themselves.
    bool VisitsFixtureFrames() const override { return false; }
    bool VisitsObjectMaterials() const override { return false; }

    // One fixture can feed four tallies. With two accessories and three frames, of which one is
    // empty, it adds one fixture row, two accessory rows and two rows for filters or gobos. Those
    // other rows take the fixture's name as their detail.
    void Visit(Base::LightingFixture& fixture) override {
        if (!m_report.Covers(fixture))
            return;
        const Tally::Row row = DescribeFixture(fixture);
        m_report.m_fixtures.Add(row);
        for (const String& accessory : GetAccessoryNames(fixture))
            m_report.m_accessories.Add({accessory, row.Name});
        // A fixture without slot frames is finished here, which is why the accessories are added
        // before this test.
        if (!fixture.SlotFrames)
            return;
        for (const Base::FrameList::Frame& frame : fixture.SlotFrames->Frames) {
            // A frame is counted once: a filter takes precedence over a gobo, and a frame with
            // neither adds nothing.
            if (frame.Filter)
                m_report.m_filters.Add({frame.Filter->Make.Get() + " " + frame.Filter->GetFullName(), row.Name});
            else if (frame.Gobo)
                m_report.m_gobos.Add({frame.Gobo->Make.Get() + " " + frame.Gobo->GetFullName(), row.Name});
        }
    }

    // Counts lighting shapes only and passes over other kinds of fixture that arrive here. A shape
    // has no optics, so its detail stays empty.
    void Visit(Base::Fixture& fixture) override {
        if (fixture.GetFixtureKind() == Base::FixtureKinds::LightingShape && m_report.Covers(fixture))
            m_report.m_fixtures.Add({fixture.GetTypeName(), String::Empty, {fixture.Weight.Get()}});
    }

    // The section chosen on the item decides the tally. An item for the trusses uses its detail
    // both as the shown name and as the sort text, and keeps only the weight of its load. Its
    // count is passed on, since one item can stand for several pieces.
    void Visit(Base::ReportItem& item) override {
        const Tally::Row row = DescribeItem(item);
        if (item.Section.Get() != Base::ReportItem::Sections::Trusses)
            AddOther(item, row);
        else if (m_report.Covers(item))
            m_report.m_trusses.Add({row.Detail, row.Detail, {row.Each.Weight}, row.Count});
    }

    // A symbol for which no row can be described is left out.
    void Visit(Base::Symbol& symbol) override {
        if (const auto row = DescribeSymbol(symbol))
            AddOther(symbol, *row);
    }

    void Visit(Base::Truss& truss) override {
        if (!m_report.Covers(truss))
            return;
        Tally::Row row{truss.Make.Get() + " " + truss.GetDescription(),
                       truss.Make.Get() + " " + truss.GetDimensionText(),
                       {truss.Weight.Get()}};
        // The material goes into both texts. The tally matches trusses by name, so without it
        // there, trusses that differ only in material would be counted together.
        if (const Base::Material* material = truss.Material.Material.Get()) {
            row.Name += " (" + material->Name.Get() + ")";
            row.Detail += " " + material->Name.Get();
        }
        m_report.m_trusses.Add(row);
    }

    void Visit(Wizards::FlatScreen& screen) override {
        const String name = Format("{0} {1}", LengthText(screen.DisplaySize.Get()), GetAspectName(screen.Aspect.Get()));
        AddOther(screen, {m_screenType, name, {screen.Weight.Get()}});
    }

    void Visit(Wizards::Panel& panel) override {
        AddOther(panel,
                 {m_panelType, panel.Make.Get() + " " + panel.Name.Get(), {panel.Weight.Get(), panel.Rating.Get()}});
    }

    // The name carries all three dimensions, so decks of different height are listed apart even
    // when their surfaces are equal.
    void Visit(Wizards::StageDeck& deck) override {
        const String name = Format("{0} {1} x {2}, {3}", m_deckShape, LengthText(deck.DeckWidth.Get()),
                                   LengthText(deck.DeckDepth.Get()), LengthText(deck.TotalHeight.Get()));
        AddOther(deck, {m_deckType, name, {deck.Weight.Get()}});
    }

private:
    // Tests the coverage for its callers, which can therefore pass a row without asking first.
    void AddOther(const Base::Object& object, const Tally::Row& row) {
        if (m_report.Covers(object))
            m_report.m_others.Add(row);
    }

    Equipment& m_report;
    // These texts are translated once per visitor instead of once per object. A visitor lasts for
    // one update, so a change of language shows after the next one.
    const String m_screenType = Translate("FlatScreen", "Name");
    const String m_panelType = Translate("Panel", "Name");
    const String m_deckType = Translate("StageDeck", "Name");
    const String m_deckShape = Translate("StageDeck", "DeckShapeRectangular");
};

// The order is that of the values in the stream. The dropped text has to stay between the last
// flag and the last footer.
void Equipment::ListFields(Base::StoredFields& fields) {
    fields.AddWideFlag("IncludeFixtures", IncludeFixtures);
    fields.Add("FixturesText", FixturesText);
    fields.AddWideFlag("IncludeFilters", IncludeFilters);
    fields.Add("FiltersText", FiltersText);
    fields.AddWideFlag("IncludeGobos", IncludeGobos);
    fields.Add("GobosText", GobosText);
    fields.AddWideFlag("IncludeAccessories", IncludeAccessories);
    fields.Add("AccessoriesText", AccessoriesText);
    fields.AddWideFlag("IncludeTrusses", IncludeTrusses);
    fields.Add("TrussesText", TrussesText);
    fields.AddWideFlag("IncludeOthers", IncludeOthers);
    fields.Append(Base::StoredFields::NoKey, std::make_unique<DroppedTextField>());
    fields.Add("OthersText", OthersText);
}

void Equipment::Update() {
    const auto tallies = {&m_fixtures, &m_filters, &m_gobos, &m_accessories, &m_trusses, &m_others};
    // Without this a second update would add to the counts of the first.
    for (Tally* tally : tallies)
        tally->Clear();
    UpdateVisitor visitor(*this);
    GetProject()->Accept(visitor);
    // Comparing addresses singles out the trusses, which are sorted by the detail; the other
    // tallies are sorted by name.
    for (Tally* tally : tallies)
        tally->Sort(std::less(), tally == &m_trusses ? &Tally::Row::Detail : &Tally::Row::Name);
}

// Describes the sections as data so that one loop can write them all, in the order listed. A
// heading span has to agree with the number of cells that the row writer puts out, such as 3 for
// fittings and trusses.
void Equipment::WriteTables(ReportPage& page) const {
    const struct {
        Phrase Title;
        bool IsIncluded;
        const Tally& Rows;
        void (*WriteRows)(ReportPage&, const Tally&);
        const String& Footer;
        int HeadingSpan;
        int FooterSpan;
    } sections[] = {
        {Phrase{"Report", "Fixtures"}, IncludeFixtures.Get(), m_fixtures, WriteFixtureRows, FixturesText.Get(), 4, 7},
        {Phrase{"Report", "Filters"}, IncludeFilters.Get(), m_filters, WriteFittingRows, FiltersText.Get(), 3, 7},
        {Phrase{"Report", "Gobos"}, IncludeGobos.Get(), m_gobos, WriteFittingRows, GobosText.Get(), 3, 7},
        {Phrase{"Report", "Accessories"}, IncludeAccessories.Get(), m_accessories, WriteFittingRows,
         AccessoriesText.Get(), 3, 7},
        {Phrase{"Report", "Trusses"}, IncludeTrusses.Get(), m_trusses, WriteTrussRows, TrussesText.Get(), 3, 3},
        {Phrase{"Report", "Other"}, IncludeOthers.Get(), m_others, WriteOtherRows, OthersText.Get(), 4, 5},
    };
    for (const auto& section : sections) {
        const std::size_t rowCount = section.Rows.GetRows().size();
        // A footer is enough to show a section: with no rows and a footer text, the title and the
        // footer still appear. Switching the section off hides the footer too.
        if (!section.IsIncluded || (rowCount == 0 && section.Footer.IsEmpty()))
            continue;
        page.BeginTable(rowCount, Translate(section.Title), section.HeadingSpan);
        // Keeps a section that has only a footer from showing column headings and a total of
        // nothing.
        if (rowCount > 0)
            section.WriteRows(page, section.Rows);
        if (!section.Footer.IsEmpty())
            page.WriteRow("footer", {{.Text = section.Footer, .Span = section.FooterSpan}});
        page.EndTable();
    }
}

} // namespace Model::Reports
