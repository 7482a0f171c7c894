/*
 * Fills a primitive buffer with the numbered channel cells of a universe and with a band for each
 * patched record on top of them. Paint prepares the fonts, the pixel projection and the clip area,
 * then runs PaintCells once and PaintBand for each record. Both take the draw state by value, so
 * the colours and layers they change don't leak back into Paint. Rows outside the client area are
 * skipped in both. The fonts are the only state kept from one call to the next.
 */
#include "UI/Windows/Universes/UniversePainter.h"

#include "Model/Base/Project/Universe.h"
#include "Primitives/Projections.h"

#include <algorithm>

namespace UI::Windows {

using Model::Base::Universe;
using Support::PrimitiveBuffer;
using Support::PrimitiveFont;

namespace {

// Within a cell, in 96-dpi units.
constexpr int CellFontHeight = 12;
constexpr int NumberTop = 5;
constexpr int SeparatorTop = 18;
constexpr int SeparatorInset = 7;
constexpr int BandTop = 31;
constexpr int BandHeight = 26;
constexpr int BandInset = 3;
constexpr int BandNameLeft = 6;
constexpr int BandNameTop = 32;
constexpr int ChannelNameTop = 44;
// Taken off the full width a text may use, so a centred channel name keeps at least 4 units free
// on either side.
constexpr int BandTextPadding = 8;

/// How far each step of stacking depth moves a band to the right and down, in pixels.
constexpr int StackingOffset = 4;

Vector2f PixelPoint(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

void FillPixels(PrimitiveBuffer& buffer, const PrimitiveBuffer::DrawState& state, Vector2i corner, Vector2i size) {
    buffer.AddRectangle(state, static_cast<float>(corner.x), static_cast<float>(corner.y), static_cast<float>(size.x),
                        static_cast<float>(size.y));
}

/// Starts the text on a whole pixel, which keeps such small letters sharp.
void DrawCentered(PrimitiveBuffer& buffer, const PrimitiveBuffer::DrawState& state, const PrimitiveFont& font,
                  const String& text, Vector2i top, int maximumWidth) {
    // Shortened before it is measured, so that the text really shown is what gets centred. The x
    // of the corner passed in is the middle of the text, not its left edge.
    const String shown = font.Elide(text, static_cast<float>(maximumWidth));
    const int width = static_cast<int>(font.MeasureText(shown).x);
    font.DrawText(buffer, state, shown, PixelPoint(top.x - width / 2, top.y));
}

// Takes the top in client coordinates. A row that merely touches an edge doesn't count: with cells
// 60 pixels high, a top of -60 is off screen and -59 is on it.
bool IsRowOnScreen(const UniverseGrid& grid, int top) {
    return top + grid.GetCellSize().y > 0 && top < grid.ClientSize.y;
}

} // namespace

String UniversePainter::GetChannelText(const Universe& universe, int channel) {
    // Only a contiguous universe numbers its cells from its own patch base. Otherwise the base is
    // 1, whatever PatchBase holds.
    const bool isContiguous = universe.PatchStyle.Get() == Universe::PatchStyles::Contiguous;
    return Format("{0}", Universe::GetAbsoluteAddress(isContiguous ? universe.PatchBase.Get() : 1,
                                                      static_cast<std::uint16_t>(channel)));
}

String UniversePainter::GetLevelText(const Universe& universe, std::uint8_t level) {
    if (level == 0)
        return String::Empty;
    if (universe.ShowLevelsInDMX.Get())
        return String::FromInt(level);
    // Adding 0.5 before the cast rounds to the nearest percent: 128 gives 50.7 and so "50%", 255
    // gives "100%". A level of 1 gives 0.89 and shows as "0%", which still differs from the empty
    // text of level 0.
    return Format("{0}%", static_cast<int>(level / 2.55 + 0.5));
}

void UniversePainter::Paint(PrimitiveBuffer& buffer, const Picture& picture) {
    const UniverseGrid& grid = picture.Grid;
    // PaintBand takes a remainder by the column count, so a grid without columns must not get past
    // this point.
    if (grid.GetColumnCount() == 0 || !EnsureFonts(grid.ToPixels(CellFontHeight)))
        return;

    DrawState state;
    state.Projection =
        Gx::PixelProjection(static_cast<float>(grid.ClientSize.x), static_cast<float>(grid.ClientSize.y));
    // Cuts at both sides of the columns. PaintBand relies on this, as it draws a wrapped band at
    // its full length in each row.
    state.Clip = {UniverseGrid::Margin, 0, grid.GetColumnCount() * grid.GetCellSize().x, grid.ClientSize.y};
    PaintCells(buffer, state, picture);

    // PaintCells uses the current layer and the one above it, so the bands start two layers up to
    // cover both.
    state.Layer += 2;
    for (const PatchableRecord& record : picture.Records)
        PaintBand(buffer, state, picture, record);
}

// Both fonts are made together at one height, so checking the regular one is enough to notice a
// new scale. False means that there is nothing to draw text with, and Paint then leaves the buffer
// alone.
bool UniversePainter::EnsureFonts(int height) {
    if (!m_regularFont || m_regularFont->Height() != height) {
        m_regularFont = PrimitiveFont::Create("Verdana", height);
        m_boldFont = PrimitiveFont::Create("Verdana", height, /*bold=*/true);
    }
    return m_regularFont && m_boldFont;
}

void UniversePainter::PaintCells(PrimitiveBuffer& buffer, DrawState state, const Picture& picture) const {
    const UniverseGrid& grid = picture.Grid;
    const Vector2i cell = grid.GetCellSize();
    const int inset = grid.ToPixels(SeparatorInset);
    // Read once before the loop, so that all cells of a picture show the same set of levels.
    const Universe::Levels levels = picture.Universe.GetOutputLevels();

    DrawState hoverState = state;
    hoverState.Color = picture.Colors.HoverBackground;
    state.Color = picture.Colors.Text;

    // On a layer of their own, the texts in the second font do not split the draw call of the rest.
    DrawState levelState = state;
    ++levelState.Layer;

    for (int channel = 0; channel < Universe::ChannelCount; ++channel) {
        const Vector2i corner = grid.GetCellCorner(channel);
        if (!IsRowOnScreen(grid, corner.y))
            continue;
        const int center = corner.x + cell.x / 2;
        const int separatorTop = corner.y + grid.ToPixels(SeparatorTop);

        // Leaves a pixel free at each edge of the cell, and goes in before the number that stands
        // on it.
        if (picture.Hover.Contains(channel))
            FillPixels(buffer, hoverState, corner + Vector2i{1, 1}, cell - Vector2i{2, 2});
        // The limit is the client width and not the cell width, so numbers and levels are not
        // shortened to fit their cell.
        DrawCentered(buffer, state, *m_regularFont, GetChannelText(picture.Universe, channel),
                     {center, corner.y + grid.ToPixels(NumberTop)}, grid.ClientSize.x);
        FillPixels(buffer, state, {corner.x + inset, separatorTop - 1}, {cell.x - 2 * inset, 1});
        DrawCentered(buffer, levelState, *m_boldFont, GetLevelText(picture.Universe, levels[channel]),
                     {center, separatorTop}, grid.ClientSize.x);
    }
}

void UniversePainter::PaintBand(PrimitiveBuffer& buffer, DrawState state, const Picture& picture,
                                const PatchableRecord& record) const {
    const UniverseGrid& grid = picture.Grid;
    const Vector2i cell = grid.GetCellSize();
    const int columns = grid.GetColumnCount();
    const int count = record.GetChannelCount();
    const int padding = grid.ToPixels(BandTextPadding);
    // Counted in whole pixels, without the grid's scaling that the other distances go through.
    const int shift = StackingOffset * record.StackingDepth;
    if (count == 0)
        return;

    DrawState textState = state;
    textState.Color = picture.Colors.BandText;
    state.Color = record.IsSelected ? picture.Colors.SelectedBand : picture.Colors.Band;

    // Each row shows the whole band, moved left by the rows before it and cut to the columns.
    Vector2i origin = grid.GetCellCorner(record.StartChannel) + Vector2i{shift, shift};
    // With 10 columns, a band of 5 channels from channel 8 starts with first = -8 and shows
    // indices 0 and 1. The next row has first = 2 and an origin two cells left of the columns,
    // which puts index 2 in the first column. Then first = 12 ends the loop.
    for (int first = -(record.StartChannel % columns); first < count;
         first += columns, origin = origin + Vector2i{-columns * cell.x, cell.y}) {
        if (!IsRowOnScreen(grid, origin.y))
            continue;

        FillPixels(buffer, state, origin + Vector2i{grid.ToPixels(BandInset), grid.ToPixels(BandTop)},
                   {count * cell.x - grid.ToPixels(2 * BandInset), grid.ToPixels(BandHeight)});

        const Vector2f nameCorner =
            PixelPoint(origin.x + grid.ToPixels(BandNameLeft), origin.y + grid.ToPixels(BandNameTop));
        // In later rows the name starts left of the columns, so it is drawn again only if it is
        // long enough to reach back into view.
        if (nameCorner.x + m_regularFont->MeasureText(record.Name).x > UniverseGrid::Margin)
            m_regularFont->DrawText(buffer, textState,
                                    m_regularFont->Elide(record.Name, static_cast<float>(count * cell.x - padding)),
                                    nameCorner);

        // Stacking moves the names of earlier channels into the row.
        const int firstShown = std::max(first - (shift + cell.x - 1) / cell.x, 0);
        // For cells 40 pixels wide and a shift of 4, (4 + 39) / 40 is 1, so a row with first = 2
        // starts at index 1. Without a shift the result is 0 and no extra name is drawn.
        for (int index = firstShown; index < std::min(first + columns, count); ++index) {
            DrawCentered(buffer, textState, *m_regularFont, record.ChannelNames[index],
                         origin + Vector2i{index * cell.x + cell.x / 2, grid.ToPixels(ChannelNameTop) - 1},
                         cell.x - padding);
        }
    }
}

} // namespace UI::Windows
