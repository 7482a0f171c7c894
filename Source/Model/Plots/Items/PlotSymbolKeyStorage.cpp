/*
 * Stores the symbol key in two forms, a binary stream and a tree of named elements, and copies its
 * rows between keys. ListFields names what is stored, and RowsField carries the rows, leaving the
 * contents of each to the row's own read and write methods. In the stream nothing marks a value,
 * so reading must follow the order of writing exactly, with the same version test on both sides.
 * The tree finds values by name and has no place for the count. Failures are noted in the context,
 * and a row that comes back null is dropped.
 */
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/StoredFields.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Plots/Items/PlotSymbolKey.h"

namespace Model::Plots {
namespace {

using Configuration = PlotSymbolKey::SymbolConfiguration;
using DisplayOptions = PlotSymbolKey::SymbolDisplayOption;

// Streams from this version on hold the count and the option's own number; before it, the option
// is shifted and the count is absent.
constexpr FileVersion FirstWithRowCount = 230000017;
constexpr const char* RowElementName = "PlotSymbolConfiguration";

// The forms without a count have no option that shows one first, so their options start one lower.

DisplayOptions FromOldOption(std::uint32_t stored) {
    // A stored 0 becomes FixtureNames and a stored 3 becomes CustomTextWithCount.
    return static_cast<DisplayOptions>(stored + 1);
}

// FixtureNamesWithCount has no number here and shares 0 with FixtureNames, so it reads back as the
// latter. CustomTextWithCount goes from 4 to 3.
std::int32_t ToOldOption(DisplayOptions option) {
    return std::max(static_cast<std::int32_t>(option), 1) - 1;
}

Ref<PlotSymbol> ReadRowSymbol(StreamingContext& context, const BlockTree& element) {
    Ref<PlotSymbol> symbol;
    for (const BlockTree& child : element.Children()) {
        // The children are tried in turn, and the last one that gives a symbol wins.
        if (auto read = PlotSymbol::ReadBlockTree(context, child))
            symbol = read;
    }
    if (symbol)
        return symbol;
    // Without a symbol among the children, a number in the element may still pick one from the
    // library. If that is missing too, the result is null and ReadBlockTree reports an error.
    const auto type = element.Find<std::int32_t>(context, "SymbolType");
    return type ? PlotSymbol::FromLibrary(*type) : nullptr;
}

// Loading and copying add to the rows already there and clear nothing, so they expect a key whose
// list is empty. The key handed to the tree methods is ignored, as each row names its own element.
class RowsField final : public Base::StoredField {
public:
    explicit RowsField(PlotSymbolKey& key) : m_rows(key.Configurations), m_project(key.GetProject()) {}

    void Load(Reading& context, StreamReader& reader) override {
        // The test for failure ends the loop early, so a damaged count does not make it run
        // through up to four billion rows.
        for (std::uint32_t left = reader.ReadUInt32(); left > 0 && !context.Failed(reader); --left)
            Take(Configuration::ReadStream(context, reader, m_project));
    }
    void Save(Writing& context, StreamWriter& writer) const override {
        writer.WriteCount(m_rows.GetCount());
        for (const Configuration& row : m_rows)
            row.WriteStream(context, writer);
    }
    void Load(Reading& context, const BlockTree& element, const String&) override {
        for (const BlockTree& child : element.Children())
            Take(Configuration::ReadBlockTree(context, child, m_project));
    }
    void Save(Writing& context, BlockTree& element, const String&) const override {
        for (const Configuration& row : m_rows)
            row.WriteBlockTree(context, element);
    }
    void CopyFrom(const StoredField& source) override {
        for (const Configuration& row : static_cast<const RowsField&>(source).m_rows)
            Take(std::make_unique<Configuration>(m_project, row));
    }

private:
    // Adds without undo, since filling a key from storage or from another key is not a step to be
    // taken back by itself.
    void Take(std::unique_ptr<Configuration> row) {
        if (row)
            m_rows.AddWithoutUndo(std::move(row));
    }

    Base::DocumentNodeList<Configuration>& m_rows;
    Base::Project* m_project;
};

} // namespace

void PlotSymbolKey::ListFields(Base::StoredFields& fields) {
    fields.AddReference("LayerSet", LayerSet, GetProject()->FilterSets);
    fields.Append(RowElementName, std::make_unique<RowsField>(*this));
    fields.Add("Title", Title);
    fields.Add("TitleSize", TitleSize);
    fields.Add("Text", Text);
    fields.Add("TextSize", TextSize);
}

std::unique_ptr<Configuration> Configuration::ReadStream(StreamingContext& context, StreamReader& reader,
                                                         Base::Project* project) {
    auto row = std::make_unique<Configuration>(project, PlotSymbol::ReadStream(context, reader));
    LoadAll(reader, row->OutlineColor, row->SolidColor);
    // The same test as in WriteStream. Older streams leave the row's Count at its initial value.
    if (context.Version() >= FirstWithRowCount)
        LoadAll(reader, row->DisplayOption, row->Count);
    else
        row->DisplayOption.Store(FromOldOption(reader.ReadUInt32()));
    LoadAll(reader, row->NamesText, row->CustomText);
    return Base::UnlessFailed(std::move(row), context, reader);
}

void Configuration::WriteStream(StreamingContext& context, StreamWriter& writer) const {
    // A row must have a symbol, because ReadStream begins by reading one and would take the
    // colours for it.
    if (!Symbol)
        return context.SetError();
    Symbol->WriteStream(context, writer);
    SaveAll(writer, OutlineColor, SolidColor);
    if (context.Version() >= FirstWithRowCount)
        SaveAll(writer, DisplayOption, Count);
    else
        writer.Write(ToOldOption(DisplayOption.Get()));
    SaveAll(writer, NamesText, CustomText);
}

std::unique_ptr<Configuration> Configuration::ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                            Base::Project* project) {
    if (element.Name() != RowElementName)
        return nullptr;
    auto row = std::make_unique<Configuration>(project, ReadRowSymbol(context, element));
    // Reading goes on after this error, and the check at the end decides whether the row is handed
    // out.
    if (!row->Symbol)
        context.SetError();
    row->OutlineColor.Load(context, element, "OutlineColor");
    row->SolidColor.Load(context, element, "SolidColor");
    // A missing option counts as 0 and so becomes FixtureNames.
    row->DisplayOption.Store(FromOldOption(element.Find<std::uint32_t>(context, "DisplayOption").value_or(0)));
    row->NamesText.Load(context, element, "NamesText");
    row->CustomText.Load(context, element, "CustomText");
    return Base::UnlessFailed(std::move(row), context);
}

void Configuration::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    if (!Symbol)
        return context.SetError();
    BlockTree& element = parent.AddChild(RowElementName);
    Symbol->WriteBlockTree(context, element);
    OutlineColor.Save(context, element, "OutlineColor");
    SolidColor.Save(context, element, "SolidColor");
    // The tree uses the shifted numbers whatever the version, as ReadBlockTree expects.
    element.Put(context, "DisplayOption", ToOldOption(DisplayOption.Get()));
    NamesText.Save(context, element, "NamesText");
    CustomText.Save(context, element, "CustomText");
}

} // namespace Model::Plots
