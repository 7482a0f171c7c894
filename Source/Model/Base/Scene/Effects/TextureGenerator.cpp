/*
 * Turns the DMX levels patched to a generator into an sRGB image with one flat block of pixels per
 * cell. New levels, an attach and an edit all end in the same steps under the lock: fit the image
 * to the layout, take the levels, and render if there is something new to show. Each pass works
 * from one `Layout` read at its start, so size, channel count and cell colors agree within it. The
 * remaining code names the channels and copies, loads and saves the settings.
 */
#include "Model/Base/Scene/Effects/TextureGenerator.h"

#include "Core/Imaging/Image.h"
#include "Core/Types/Color.h"
#include "Core/Types/ColorSpaces.h"

#include <algorithm>
#include <cstring>

namespace Model::Base {

namespace {

using CellModes = TextureGenerator::PatchModes;

constexpr FileVersion FirstWithDimmerCells = 240000010;
// At this limit `Columns * Rows` is 255 * 255 = 65025, which an int holds with ease.
constexpr int MaximumCellsPerSide = 255;
constexpr int CellPixelsPerSide = 2;

constexpr std::size_t ChannelsPerCell(CellModes mode) {
    return mode == CellModes::WRGB ? 4 : mode == CellModes::RGB ? 3 : 1;
}

/// A level is linear light; a pixel is sRGB.
std::uint8_t EncodeCellLevel(std::uint8_t level) {
    // Built on the first call. C++ lets one thread fill a local static while others wait, so no
    // lock is needed here.
    static const auto Table = [] {
        std::array<std::uint8_t, 256> table{};
        // Adding 0.5 rounds to the nearest value, since the cast alone drops the fraction. The
        // ends stay put: 0 gives 0 and 255 gives 255.
        for (std::size_t index = 0; index < table.size(); ++index)
            table[index] = static_cast<std::uint8_t>(255 * Core::Types::LinearToSrgb(index / 255.0f) + 0.5f);
        return table;
    }();
    return Table[level];
}

Color GetCellColor(const Universe::Levels& levels, CellModes mode, std::size_t cell) {
    const auto level = [&](std::size_t offset) -> std::uint8_t {
        // In RGB mode cell 2 starts at channel 2 * 3 = 6, so its blue is channel 8.
        const std::size_t channel = cell * ChannelsPerCell(mode) + offset;
        // A large matrix can need more channels than there are levels. What lies past the end
        // reads as 0, so those cells come out black.
        return channel < levels.size() ? levels[channel] : 0;
    };
    const auto component = [&](std::size_t index) {
        switch (mode) {
        case CellModes::RGB: return EncodeCellLevel(level(index));
        // White and the color give half each, so the sum fits a byte: 255 / 2 + 255 / 2 = 254.
        // White alone at 255 gives 127 in all three components. The mix is made in linear light,
        // before the encoding.
        case CellModes::WRGB: return EncodeCellLevel(level(0) / 2 + level(index + 1) / 2);
        // All three components take the same channel, which gives a gray.
        default: return EncodeCellLevel(level(0));
        }
    };
    return {component(0), component(1), component(2)};
}

} // namespace

/// The settings at one moment, since an edit may change them while a live thread draws.
struct TextureGenerator::Layout {
    int Columns;
    int Rows;
    PatchModes Mode;

    std::size_t GetChannelCount() const {
        // A patch covers at most one universe, so the count stops there, even in the middle of a
        // cell. `TakeLevels` relies on this when it cuts its span.
        return std::min<std::size_t>(Columns * Rows * ChannelsPerCell(Mode), Universe::ChannelCount);
    }
};

TextureGenerator::TextureGenerator(Project* project) : ProjectItem(project, Kind) {}

TextureGenerator::~TextureGenerator() = default;

std::unique_ptr<TextureGenerator> TextureGenerator::Create(Project* project) {
    return std::make_unique<TextureGenerator>(project);
}

std::unique_ptr<TextureGenerator> TextureGenerator::Clone(Project* project, bool newIdentity) const {
    auto clone = Create(project);
    if (!newIdentity)
        clone->SetIdentifier(GetIdentifier());
    clone->MatrixColumns.Store(MatrixColumns.Get());
    clone->MatrixRows.Store(MatrixRows.Get());
    clone->PatchMode.Store(PatchMode.Get());
    return clone;
}

TextureGenerator::Layout TextureGenerator::GetLayout() const {
    // A stored 0 counts as 1 and a stored 1000 as 255, so there is at least one cell to draw.
    return {std::clamp(MatrixColumns.Get(), 1, MaximumCellsPerSide),
            std::clamp(MatrixRows.Get(), 1, MaximumCellsPerSide), PatchMode.Get()};
}

std::uint16_t TextureGenerator::GetChannelCount() const {
    return static_cast<std::uint16_t>(GetLayout().GetChannelCount());
}

String TextureGenerator::GetChannelName(std::uint16_t index) const {
    static constexpr const char* Colors[] = {"White {1}", "Red {1}", "Green {1}", "Blue {1}"};
    switch (PatchMode.Get()) {
    case PatchModes::Dimmer: return Format("Dimmer {1}", index + 1);
    // The `+ 1` skips white. Index 4 gives color 4 % 3 + 1 = 2 and cell 4 / 3 + 1 = 2, so "Green
    // 2".
    case PatchModes::RGB: return Format(String::FromLatin1(Colors[index % 3 + 1]), index / 3 + 1);
    case PatchModes::WRGB: return Format(String::FromLatin1(Colors[index % 4]), index / 4 + 1);
    }
    return {};
}

Ref<Image> TextureGenerator::GetImage() const {
    // `FitImage` can put another image in place on the drawing thread, so the reference is copied
    // under the lock.
    const std::scoped_lock lock(m_lock);
    return m_image;
}

void TextureGenerator::UpdateFromLevels() {
    const std::scoped_lock lock(m_lock);
    const Layout layout = GetLayout();
    // Stands before the patch test, so an unpatched generator has an image of the right size too.
    FitImage(layout);
    if (Patch.IsPatched() && TakeLevels(layout))
        RenderImage(layout);
}

void TextureGenerator::ResetLevels() {
    const std::scoped_lock lock(m_lock);
    const Layout layout = GetLayout();
    // With the old levels gone, a level other than 0 counts as a change even if it is the same as
    // before the edit.
    m_lastLevels = {};
    FitImage(layout);
    // Levels that are all 0 count as no change, and would leave an earlier picture lit.
    const bool showsOldLevels = m_image && m_image->Revision() != 0;
    // `TakeLevels` has to stand first, as `||` may skip its right side. It must run even when a
    // redraw is due anyway, because `RenderImage` draws from the levels it stores.
    if (Patch.IsPatched() && (TakeLevels(layout) || showsOldLevels))
        RenderImage(layout);
}

void TextureGenerator::FitImage(const Layout& layout) {
    const int width = layout.Columns * CellPixelsPerSide;
    const int height = layout.Rows * CellPixelsPerSide;
    // An image that fits is kept with its pixels and revision, for example when just the mode
    // changes.
    if (!m_image || m_image->Width() != width || m_image->Height() != height)
        m_image = Image::Create(width, height, false);
}

bool TextureGenerator::TakeLevels(const Layout& layout) {
    // Starts at zero because only the channels of the layout are read. The rest must be equal from
    // call to call, or the comparison would report a change.
    Universe::Levels levels{};
    Patch.ReadLevels(std::span(levels).first(layout.GetChannelCount()));
    // `std::exchange` stores a copy of the new levels and returns the old ones, so this both
    // updates and compares.
    return std::exchange(m_lastLevels, levels) != levels;
}

void TextureGenerator::RenderImage(const Layout& layout) {
    if (!m_image)
        return;
    for (int row = 0; row < layout.Rows; ++row) {
        const std::span<std::uint8_t> upper = m_image->Row(row * CellPixelsPerSide);
        for (int column = 0; column < layout.Columns; ++column) {
            // With 4 columns, row 1 and column 2 give cell 6.
            const Color color = GetCellColor(m_lastLevels, layout.Mode, row * layout.Columns + column);
            const Color pixels[CellPixelsPerSide] = {color, color};
            // Copies both pixels as raw bytes, so `Color` must have the same layout as a pixel of
            // the image. Column 3 starts at pixel 6.
            std::memcpy(&upper[column * sizeof pixels], pixels, sizeof pixels);
        }
        // The lower pixel row of the cells equals the upper one, so the finished row is copied
        // whole.
        std::ranges::copy(upper, m_image->Row(row * CellPixelsPerSide + 1).begin());
    }
    // Raised once the pixels are complete. `ResetLevels` takes a revision other than 0 as a sign
    // that something was drawn.
    m_image->IncrementRevision();
}

void TextureGenerator::Attach(DocumentNode* parent, bool fromUndo) {
    ProjectItem::Attach(parent, fromUndo);
    UpdateUniverse(Patch.Universe.Get(), {.FromUndo = fromUndo});
    // Creates the image and picks up levels that are already there, without waiting for the next
    // change.
    UpdateFromLevels();
}

void TextureGenerator::Detach(bool fromUndo) {
    UpdateUniverse(nullptr, {.FromUndo = fromUndo});
    ProjectItem::Detach(fromUndo);
}

void TextureGenerator::NotifyChanged(PropertyId id, ChangeFlags flags) {
    if (IsAttached() && (IsLayoutChange(id) || id == PatchId)) {
        if (IsLayoutChange(id))
            SetIdentifier(Uuid::Create());
        // `GetPatchedIdentifier` returns the item's identifier, so the new one has to be set
        // before this call.
        UpdateUniverse(Patch.Universe.Get(), flags);
        ResetLevels();
    }
    ProjectItem::NotifyChanged(id, flags);
}

void TextureGenerator::OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    ProjectItem::OnReferencedNodeChanged(node, id, flags);
    if (IsAttached() && Universe::IsLevelChange(id))
        UpdateFromLevels();
}

std::unique_ptr<TextureGenerator> TextureGenerator::ReadStream(StreamingContext& context, StreamReader& reader,
                                                               Project* project) {
    auto generator = Create(project);
    generator->ReadBinary(context, reader);
    // Values are read by position, in the order in which `WriteStream` writes them.
    LoadAll(reader, generator->MatrixColumns, generator->MatrixRows);
    generator->Patch.ReadBinary(context, reader);
    generator->PatchMode.Load(reader);
    return UnlessFailed(std::move(generator), context, reader);
}

void TextureGenerator::WriteStream(StreamingContext& context, StreamWriter& writer) const {
    WriteBinary(context, writer);
    SaveAll(writer, MatrixColumns, MatrixRows);
    Patch.WriteBinary(context, writer);
    const PatchModes mode = PatchMode.Get();
    // An earlier version gets RGB in place of dimmer cells. As Dimmer is 0 and RGB is 1, the
    // maximum raises just the former and leaves WRGB at 2.
    writer.Write(context.Version() >= FirstWithDimmerCells ? mode : std::max(mode, PatchModes::RGB));
}

} // namespace Model::Base
