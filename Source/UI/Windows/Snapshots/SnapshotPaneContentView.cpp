/*
 * Shows the snapshots of a project as a row of tiles inside a scroll frame, and starts or stops
 * playback when one is clicked. The tiles are built once, when the view is constructed; painting
 * and hit testing then work on that list by index. The frame reports its area and its scroll
 * position, and both lead to Arrange, which moves the whole window rather than its contents. A
 * press selects a tile and a release plays one, so the selection and the playing snapshot are
 * separate states.
 */
#include "UI/Windows/Snapshots/SnapshotPaneContentView.h"

#include "Core/BuiltInFiles.h"
#include "Core/Imaging/Image.h"
#include "Core/Windows/PaintContext.h"
#include "Model/Base/Project/Media/Snapshot.h"
#include "Model/Base/Project/Project.h"
#include "Services/Translator.h"
#include "UI/Support/Playback/SnapshotPlayback.h"

#include <algorithm>

namespace UI::Windows {

using Core::Windows::MouseKind;
using Core::Windows::PaintContext;
using Core::Windows::SystemColor;
using Core::Windows::WindowEvent;
using Core::Windows::WindowFlags;
using Core::Windows::Controls::ScrollWindow;

namespace {

// In 96-dpi units.
constexpr int TileWidth = 120;
constexpr int TileHeight = 108;
constexpr int TileMargin = 3;
constexpr int PictureHeight = 64;
constexpr int PictureMargin = 4;
constexpr int LabelHeight = 38;
constexpr int LabelMargin = 1;

/// Centres the picture in the area, and shrinks one that is too large.
void PaintFitted(PaintContext& context, const Image& picture, const Core::Windows::Rect2i& area) {
    const Vector2i room = area.GetSize();
    if (room.x <= 0 || room.y <= 0)
        return;

    Vector2i size{picture.Width(), picture.Height()};
    if (size.x > room.x || size.y > room.y) {
        // Compares the aspect ratios by cross multiplication, in 64 bits so that large pictures do
        // not overflow. A picture of 400 by 100 in a room of 100 by 50 gives 20000 > 10000, so the
        // width decides and the size becomes 100 by 25.
        const bool isWider = std::int64_t{size.x} * room.y > std::int64_t{size.y} * room.x;
        size = isWider ? Vector2i{room.x, size.y * room.x / size.x} : Vector2i{size.x * room.y / size.y, room.y};
    }
    const Vector2i corner{area.Left + (room.x - size.x) / 2, area.Top + (room.y - size.y) / 2};
    // The cast relies on a Color taking up exactly BytesPerPixel bytes.
    const std::span pixels(reinterpret_cast<const Color*>(picture.Pixels().data()),
                           picture.Pixels().size() / Image::BytesPerPixel);
    context.DrawImage(pixels, picture.HasAlpha(), picture.Width(), picture.Height(),
                      Core::Windows::Rect2i::FromSize(corner, size));
}

} // namespace

SnapshotPane::ContentView* SnapshotPane::ContentView::Create(ScrollWindow& frame, Model::Base::Project& project,
                                                             Support::SnapshotPlayback& playback) {
    ContentView* const view = Window::Create(std::make_unique<ContentView>(frame, project, playback), frame, {},
                                             WindowFlags::Child | WindowFlags::Borderless | WindowFlags::NoBackground);
    if (view) {
        frame.SetContent(view);
        view->OnScrollAreaChanged(frame.GetClientArea());
    }
    return view;
}

SnapshotPane::ContentView::ContentView(ScrollWindow& frame, Model::Base::Project& project,
                                       Support::SnapshotPlayback& playback)
    : m_frame(frame), m_playback(playback), m_items(BuildItems(project)) {}

SnapshotPane::ContentView::~ContentView() = default;

// Labels and pictures are fetched while the lock is held. The snapshot pointers outlast the lock,
// and Activate uses them later.
std::vector<SnapshotPane::ContentView::ContentItem>
SnapshotPane::ContentView::BuildItems(Model::Base::Project& project) {
    std::vector<ContentItem> items;
    const Model::Base::ReadGuard guard(project);
    for (Model::Base::Snapshot& snapshot : project.Snapshots)
        items.push_back({&snapshot, snapshot.Name.Get(), snapshot.Thumbnail.Get()});
    // Stable, so snapshots whose names compare equal keep their order in the project.
    std::ranges::stable_sort(
        items, [](const String& a, const String& b) { return String::CompareNatural(a, b) < 0; }, &ContentItem::Label);

    const Core::EmbeddedFile* icon = Core::BuiltInFiles::Find("Images/Network.png");
    // Added after the sort, so live input is the last tile. It also keeps the list from being
    // empty, on which PlayFirst relies. Without the icon the tile has just its label.
    items.push_back({nullptr, Translate("SnapshotPane", "External"),
                     icon ? Image::FromMemory(icon->Data, /*alpha=*/true) : nullptr});
    return items;
}

void SnapshotPane::ContentView::PlayFirst() {
    m_selected = 0;
    Invalidate();
    Activate(m_items.front());
}

// Does nothing when playback already reports the tile's snapshot, so a second click does not start
// it over. For live input this compares null with null.
void SnapshotPane::ContentView::Activate(const ContentItem& item) {
    if (item.Snapshot == m_playback.GetSnapshot())
        return;
    if (item.Snapshot)
        m_playback.Play(*item.Snapshot);
    else
        m_playback.Stop();
}

// Each tile is rounded to pixels before the multiplication, as in GetTileArea, so the total
// matches where the last tile ends.
int SnapshotPane::ContentView::GetTilesWidth() const {
    return ToPixels(TileWidth) * static_cast<int>(m_items.size());
}

// As tall as the frame, not TileHeight, so a click below the painted box still finds its tile.
Core::Windows::Rect2i SnapshotPane::ContentView::GetTileArea(std::size_t index) const {
    const int width = ToPixels(TileWidth);
    return Rect2i::FromSize({static_cast<int>(index) * width, 0}, {width, m_frameArea.GetHeight()});
}

// Needs no scroll offset, because the window itself moves and its client coordinates move with it.
// The space to the right of the last tile belongs to none.
std::optional<std::size_t> SnapshotPane::ContentView::FindTile(Vector2i position) const {
    for (std::size_t index = 0; index < m_items.size(); ++index) {
        if (GetTileArea(index).Contains(position))
            return index;
    }
    return std::nullopt;
}

void SnapshotPane::ContentView::Arrange() {
    // A scroll position of 200 puts the left edge 200 pixels to the left of the frame area. The
    // width is at least that of the frame, so a short row still covers it.
    Move(m_frameArea.Left - m_scrollPosition, m_frameArea.Top, std::max(GetTilesWidth(), m_frameArea.GetWidth()),
         m_frameArea.GetHeight());
    Invalidate();
}

void SnapshotPane::ContentView::OnScrollAreaChanged(const Rect2i& area) {
    m_frameArea = area;
    Arrange();
    // The range ends at the last pixel: five tiles of 120 pixels give 599.
    m_frame.SetRange(GetTilesWidth() - 1, area.GetWidth());
}

void SnapshotPane::ContentView::SetScrollPosition(int position) {
    m_scrollPosition = position;
    Arrange();
}

void SnapshotPane::ContentView::OnFocusChanged(WindowEvent&) {
    Invalidate();
}

void SnapshotPane::ContentView::OnMouse(WindowEvent&, MouseKind kind, Vector2i position, Vector2f,
                                        Core::Windows::Modifiers) {
    const std::optional<std::size_t> tile = FindTile(position);
    if (kind == MouseKind::LeftDown || kind == MouseKind::RightDown) {
        // A press on empty space keeps the selection but still takes the focus.
        if (tile)
            m_selected = tile;
        if (!HasFocus())
            SetFocus();
        Invalidate();
    } else if (kind == MouseKind::LeftUp && tile) {
        // Goes by the tile under the release, which need not be the selected one.
        Activate(m_items[*tile]);
    }
}

void SnapshotPane::ContentView::OnPaint(WindowEvent&, PaintContext& context) {
    context.SetFont(GetFont());
    // The window is created with NoBackground, so the area around the tiles has to be filled here.
    context.Fill(GetClientArea(), SystemColor::Window);
    for (std::size_t index = 0; index < m_items.size(); ++index)
        PaintTile(context, index);
}

void SnapshotPane::ContentView::PaintTile(PaintContext& context, std::size_t index) const {
    const ContentItem& item = m_items[index];
    const Rect2i tile = GetTileArea(index);
    const int margin = ToPixels(TileMargin);
    // At 96 dpi the box runs from 3 to 104 vertically, the picture area from 7 to 62 and the label
    // from 64 to 99.
    const Rect2i box(tile.Left + margin, margin, tile.Right - margin, ToPixels(TileHeight) - margin - 1);

    const bool isSelected = index == m_selected;
    const bool isHighlighted = isSelected && HasFocus();
    if (isSelected)
        context.Fill(box, isHighlighted ? SystemColor::Highlight : SystemColor::ButtonFace);

    const int inset = ToPixels(PictureMargin);
    const Rect2i pictureArea(box.Left + inset, box.Top + inset, box.Right - inset,
                             box.Top + ToPixels(PictureHeight) - inset - 1);
    if (item.Picture)
        PaintFitted(context, *item.Picture, pictureArea);

    const int gap = ToPixels(LabelMargin);
    const Rect2i labelArea(box.Left + gap, pictureArea.Bottom + gap + 1, box.Right - gap,
                           pictureArea.Bottom + ToPixels(LabelHeight) - gap);
    context.SetTextColor(isHighlighted ? SystemColor::HighlightText : SystemColor::WindowText);
    context.DrawText(item.Label, labelArea, Core::Windows::HorizontalAlignment::Center,
                     Core::Windows::VerticalAlignment::Center, Core::Windows::TextWrap::Words);
}

} // namespace UI::Windows
