/*
 * Lists lighting fixtures and lighting shapes in a single table. Update walks the project, copies
 * what the table may need into rows of text and sorts them by the chosen key. It fills the
 * optional texts whether or not their columns are switched on. GetColumns picks the columns from
 * the settings, and WriteTables reads the rows through the member pointers in those columns. The
 * rest deals with file versions, which differ in the settings and sort keys that they know.
 */
#include "Model/Reports/Fixtures.h"

#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Project/StoredFields.h"
#include "Model/Operations/Selecting/LightingFixtureLocator.h"
#include "Model/Operations/Walks.h"
#include "Model/Reports/ReportTexts.h"
#include "Services/Translator.h"

#include <algorithm>

namespace Model::Reports {
namespace {

// These decide which values are expected in a stream, so changing one would misread existing
// files.
constexpr FileVersion FirstWithColumns = 240000002;
constexpr FileVersion FirstWithFocusColumn = 240000006;
constexpr FileVersion FirstSortedByLocation = 240000014;
constexpr FileVersion FirstWithPurpose = 2019000017;

/// An older form gets the last key that it knows in place of a later one.
class SortKeyField final : public Base::StoredParameter<DocumentProperty<Fixtures::SortKeys>> {
public:
    using StoredParameter::StoredParameter;

    // The keys are limited by their numeric order. Purpose is 6: version 240000014 gets Location,
    // which is 5, version 240000002 gets Circuit, which is 4, and from 2019000017 on the key is
    // written as it is. A new key therefore belongs at the end of the enumeration.
    void Save(Writing& context, StreamWriter& writer) const override {
        const auto last =
            context.Version() >= FirstSortedByLocation ? Fixtures::SortKeys::Location : Fixtures::SortKeys::Circuit;
        writer.Write(context.Version() >= FirstWithPurpose ? m_member.Get() : std::min(m_member.Get(), last));
    }
    // This form stops at Circuit whatever the version, so Location and Purpose are both stored as
    // Circuit.
    void Save(Writing& context, BlockTree& element, const String& key) const override {
        element.Put(context, key, std::min(m_member.Get(), Fixtures::SortKeys::Circuit));
    }
};

} // namespace

// The order is that of the stream, not of the property identifiers: the focus follows the
// accessories, and the filter for notes comes before the switch that shows them.
void Fixtures::ListFields(Base::StoredFields& fields) {
    constexpr const char* NoKey = Base::StoredFields::NoKey;
    fields.Append("SortKey", std::make_unique<SortKeyField>(SortKey));
    fields.Add(NoKey, IncludeOptics).Since(FirstWithColumns);
    fields.Add(NoKey, IncludePurpose).Since(FirstWithPurpose);
    fields.Add(NoKey, IncludeMode).Since(FirstWithColumns);
    fields.Add(NoKey, IncludeLocation).Since(FirstWithColumns);
    fields.Add(NoKey, IncludeFiltersGobos).Since(FirstWithColumns);
    fields.Add(NoKey, IncludeAccessories).Since(FirstWithColumns);
    fields.Add(NoKey, IncludeFocus).Since(FirstWithFocusColumn);
    fields.AddWideFlag("WithNotesOnly", WithNotesOnly);
    fields.AddWideFlag("IncludeNotes", IncludeNotes);
}

void Fixtures::Update() {
    m_rows.clear();
    // Created once before the walk and shared by all the fixtures in it.
    const auto locator = Operations::LightingFixtureLocator::Create(*GetProject());
    Operations::ForEach<Base::Fixture>(*GetProject(), Operations::FilterModes::All, [&](const Base::Fixture& fixture) {
        // The walk delivers other kinds of fixture as well, and these are passed over.
        const bool isLightingFixture = fixture.GetFixtureKind() == Base::FixtureKinds::LightingFixture;
        if (!isLightingFixture && fixture.GetFixtureKind() != Base::FixtureKinds::LightingShape)
            return;
        // The filter for notes works on its own: it drops fixtures without a note even when the
        // notes are not shown.
        if (!Covers(fixture) || (WithNotesOnly.Get() && fixture.Note.Get().IsEmpty()))
            return;

        Row& row = m_rows.emplace_back(Row{.ChannelNumber = fixture.Channel.Get(),
                                           .Channel = String::FromInt(fixture.Channel.Get()),
                                           .Unit = fixture.Unit.Get(),
                                           .Type = fixture.GetTypeName(),
                                           .Circuit = fixture.Circuit.Get(),
                                           .Purpose = fixture.Purpose.Get(),
                                           .Patch = fixture.GetPatchText(true),
                                           .Mode = fixture.GetActiveModeNames(),
                                           .Note = fixture.Note.Get()});
        // A shape keeps the remaining texts empty. The cast below relies on this return, since
        // only a lighting fixture may pass it.
        if (!isLightingFixture)
            return;
        const auto& lighting = static_cast<const Base::LightingFixture&>(fixture);
        row.Optics = DescribeFixture(lighting).Detail;
        row.Location = GetLocation(lighting, *locator);
        row.Focus = lighting.PlotSymbolFocus.Get();
        row.FiltersGobos = lighting.SlotFrames ? lighting.SlotFrames->GetFramesText(true, true) : nullptr;
        row.Accessories = String::Join(", ", GetAccessoryNames(lighting));
    });
    // The sort is stable, so rows that tie on both comparisons keep the order of the walk.
    std::ranges::stable_sort(m_rows, [key = SortKey.Get()](const Row& a, const Row& b) { return Precedes(a, b, key); });
}

/// Whether `a` comes first by the key, or by what breaks its ties. The tie-break is asked only for a tie.
bool Fixtures::Precedes(const Row& a, const Row& b, SortKeys key) {
    const auto naturally = [&](String Row::*text) { return String::CompareNatural(a.*text, b.*text); };
    // Gives -1, 0 or 1: channels 5 and 9 give 0 - 1 = -1, so 5 comes first. Subtracting the
    // channels themselves could overflow.
    const auto byChannel = [&] { return (a.ChannelNumber > b.ChannelNumber) - (a.ChannelNumber < b.ChannelNumber); };
    const auto byPatch = [&] { return naturally(&Row::Patch); };
    // Takes the tie-break as a function so that the second comparison is made only when the first
    // gives 0.
    const auto order = [](int primary, const auto& tieBreak) { return primary != 0 ? primary < 0 : tieBreak() < 0; };
    switch (key) {
    case SortKeys::Unit: return order(naturally(&Row::Unit), byPatch);
    case SortKeys::Channel: return order(byChannel(), byPatch);
    case SortKeys::Fixture: return order(a.Type.Compare(b.Type), byPatch);
    // The patch breaks the ties of the other keys, so here the channel has to do it.
    case SortKeys::Patch: return order(byPatch(), byChannel);
    case SortKeys::Circuit: return order(naturally(&Row::Circuit), byPatch);
    case SortKeys::Location: return order(naturally(&Row::Location), byPatch);
    case SortKeys::Purpose: return order(naturally(&Row::Purpose), byPatch);
    }
    // Answering false for both orders of a pair makes the rows equivalent, which is a valid
    // ordering for the sort.
    return false;
}

std::vector<Fixtures::Column> Fixtures::GetColumns() const {
    const String fixture = Translate("Report", "Fixture");
    // Lists the columns from left to right, with the fixed ones marked true. The heading of the
    // type column also mentions the note when notes are on, because they are printed beneath it.
    const std::pair<bool, Column> all[] = {
        {true, {Translate("Object", "Unit"), &Row::Unit}},
        {true, {Translate("Fixture", "Channel"), &Row::Channel}},
        {true, {IncludeNotes.Get() ? Format("{0} / {1}", fixture, Translate("Object", "Note")) : fixture, &Row::Type}},
        {IncludeOptics.Get(), {Translate("Report", "Optics"), &Row::Optics}},
        {IncludePurpose.Get(), {Translate("Fixture", "Purpose"), &Row::Purpose}},
        {true, {Translate("Fixture", "Circuit"), &Row::Circuit}},
        {true, {Translate("Fixture", "Patch"), &Row::Patch}},
        {IncludeMode.Get(), {Translate("Fixture", "Mode"), &Row::Mode}},
        {IncludeLocation.Get(), {Translate("Object", "Location"), &Row::Location}},
        {IncludeFocus.Get(), {Translate("LightingFixture", "PlotFocus"), &Row::Focus}},
        {IncludeFiltersGobos.Get(),
         {Format("{0}, {1}", Translate("Report", "Filters"), Translate("Report", "Gobos")), &Row::FiltersGobos}},
        {IncludeAccessories.Get(), {Translate("Report", "Accessories"), &Row::Accessories}},
    };
    std::vector<Column> columns;
    for (const auto& [isIncluded, column] : all) {
        if (isIncluded)
            columns.push_back(column);
    }
    return columns;
}

void Fixtures::WriteTables(ReportPage& page) const {
    const std::vector<Column> columns = GetColumns();
    // One buffer serves the header and all the rows. It has a cell for each column, so the
    // transforms below fill it exactly.
    std::vector<Cell> cells(columns.size());
    page.BeginTable(m_rows.size(), Translate("Report", "Fixtures"), 7);
    std::ranges::transform(columns, cells.begin(), [](const Column& column) { return Cell{column.Title}; });
    page.WriteRow("header", cells);
    for (const Row& row : m_rows) {
        std::ranges::transform(columns, cells.begin(), [&](const Column& column) { return Cell{row.*column.Text}; });
        page.WriteRow(nullptr, cells);
        // The two blank cells skip the unit and the channel, so the note starts under the type.
        // This relies on those two columns coming first and being shown at all times.
        if (IncludeNotes.Get() && !row.Note.IsEmpty())
            page.WriteRow(nullptr, {Cell(), Cell(), {.Text = row.Note, .Class = "inline", .Span = 4}});
    }
    page.WriteRow("footer", {{.Text = " ", .Span = 9}});
    page.EndTable();
}

} // namespace Model::Reports
