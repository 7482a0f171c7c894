/*
 * Draws a plot's title block from its own document name and description and from values read out
 * of the project at the time of drawing. All measures are shares of the current size, so the grid
 * scales with the rectangle. Paint lays down the background and border first, then the dividing
 * lines, the captioned cells and last the wrapped description. The cell table and the rules both
 * rest on the column constants and on four rows of a quarter of the height, so a change to one has
 * to be matched in the other.
 */
#include "Model/Plots/Items/PlotHeader.h"

#include "Core/IO/File.h"
#include "Core/IO/Paths.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/StoredFields.h"
#include "Model/Plots/Items/PlotPainter.h"
#include "Services/Translator.h"

namespace Model::Plots {
namespace {

// Where the columns start, as shares of the width, and the other measures as shares of the height.
constexpr float SecondColumn = 0.36f;
constexpr float ThirdColumn = 0.52f;
constexpr float FourthColumn = 0.76f;
constexpr float BottomRightCellWidth = 0.26f; ///< The last two cells cut their values beyond their own 0.24.
constexpr float HeaderRowHeight = 0.25f;
constexpr float CellInset = 0.025f;
constexpr float CaptionHeight = 0.05f;
constexpr float ValueHeight = 0.15f;
constexpr float DescriptionHeight = 0.13f;
constexpr int DescriptionLines = 4;

struct HeaderCell {
    Phrase Caption;
    String Value;
    int Row;
    float Left;
    float Width; ///< At which the value is cut.
};

} // namespace

void PlotHeader::ListFields(Base::StoredFields& fields) {
    fields.Add("DocumentName", DocumentName);
    fields.Add("Description", Description);
}

// The base runs this before it reads the listed fields, so a Description key in the same element
// is read later and wins over the old one.
void PlotHeader::ReadOldKeys(Base::ProjectDeserializationContext& context, const BlockTree& element) {
    Description.Load(context, element, "LargeDescription");
}

void PlotHeader::Paint(Painter& painter) const {
    const auto [width, height] = Size.Get();
    painter.DrawBackground();
    painter.DrawBorder(Size.Get());
    // This divider takes the colour and width that DrawBorder left in the state, so it matches the
    // border. It has to come before DrawRules, which sets both anew.
    painter.Context.Buffer.AddLine(painter.State, {ThirdColumn * width, 0, 0}, {ThirdColumn * width, height, 0});
    DrawRules(painter);
    DrawCells(painter);

    const float inset = CellInset * height;
    // Four lines take 4 * 0.13 * 1.3 = 0.676 of the height. With the inset of 0.025 they end at
    // 0.701, above the rule at 0.75.
    painter.DrawWrappedText(Description.Get(), {ThirdColumn * width + inset, inset}, DescriptionLines,
                            DescriptionHeight * height * LineSpacing, (1 - ThirdColumn) * width - 2 * inset);
}

// The first two rules stop at the third column, because the description fills the space to its
// right. The third row has no upright rule, since the client's name spans both columns.
void PlotHeader::DrawRules(Painter& painter) const {
    const auto at = [&](float column, int row) {
        return Vector2f(column * Size.Get().x, row * HeaderRowHeight * Size.Get().y);
    };
    painter.DrawRule(at(0, 1), at(ThirdColumn, 1));
    painter.DrawRule(at(0, 2), at(ThirdColumn, 2));
    painter.DrawRule(at(0, 3), at(1, 3));
    painter.DrawRule(at(SecondColumn, 1), at(SecondColumn, 2));
    painter.DrawRule(at(SecondColumn, 3), at(SecondColumn, 4));
    painter.DrawRule(at(FourthColumn, 3), at(FourthColumn, 4));
}

void PlotHeader::DrawCells(Painter& painter) const {
    const Base::Project& project = *GetProject();
    const String fileName = project.SourceFile ? Core::IO::GetFileName(project.SourceFile->Path()) : String::Empty;
    const HeaderCell cells[] = {
        {Phrase{"Project", "ProjectName"}, project.ProjectName.Get(), 0, 0, ThirdColumn},
        {Phrase{"Project", "ProjectLocation"}, project.ProjectLocation.Get(), 1, 0, SecondColumn},
        {Phrase{"Project", "ProjectDate"}, project.ProjectDate.Get(), 1, SecondColumn, ThirdColumn - SecondColumn},
        {Phrase{"Project", "ClientName"}, project.ClientName.Get(), 2, 0, ThirdColumn},
        {Phrase{"Project", "DrawingAuthor"}, project.AuthorName.Get(), 3, 0, SecondColumn},
        {Phrase{"Project", "DrawingVersion"}, project.VersionName.Get(), 3, SecondColumn, ThirdColumn - SecondColumn},
        {Phrase{"PlotItem", "HeaderFileName"}, fileName, 3, ThirdColumn, BottomRightCellWidth},
        {Phrase{"PlotItem", "HeaderDocumentName"}, DocumentName.Get(), 3, FourthColumn, BottomRightCellWidth},
    };

    const auto [width, height] = Size.Get();
    const float inset = CellInset * height;
    for (const HeaderCell& cell : cells) {
        // A caption starts at the top of its row and the value 0.05 of the height below it. The
        // value's line is 0.15 * 1.3 = 0.195 high, so it ends at 0.245, just inside the row's
        // 0.25.
        const Vector2f corner(cell.Left * width + inset, cell.Row * HeaderRowHeight * height);
        painter.DrawText(Translate(cell.Caption), corner, CaptionHeight * height * LineSpacing);
        painter.DrawText(cell.Value, corner + Vector2f(0, CaptionHeight * height), ValueHeight * height * LineSpacing,
                         cell.Width * width - 2 * inset);
    }
}

} // namespace Model::Plots
