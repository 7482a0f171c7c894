#include "UI/Dialogs/MediaSegmentDialog.h"

#include "Core/Windows/Controls/EditBox.h"
#include "Core/Windows/Controls/Static.h"
#include "Services/Translator.h"

#include <cmath>

namespace UI::Dialogs {

using Core::Windows::CancelCommand;
using Core::Windows::OkCommand;

namespace {

int ToWholePixels(float pixels) {
    constexpr float Largest = 1e9f;
    return std::abs(pixels) < Largest ? static_cast<int>(std::lround(pixels)) : 0;
}

} // namespace

bool MediaSegmentDialog::Show(WindowHandle owner, MediaSegment& segment) {
    bool accepted = false;
    ShowModal(std::make_unique<MediaSegmentDialog>(segment, accepted), owner, Translate("MediaSegmentDialog", "Title"),
              Core::Windows::WindowFlags::CenterOnCursor, 40, 40);
    return accepted;
}

bool MediaSegmentDialog::OnCreate(WindowEvent&) {
    const auto [media, offset, scale] = m_segment;
    Vector2i size = media;
    Vector2i corner;
    if (scale.x > 0 && scale.y > 0) {
        size = {ToWholePixels(media.x / scale.x), ToWholePixels(media.y / scale.y)};
        corner = {ToWholePixels(-size.x * offset.x), ToWholePixels(-size.y * offset.y)};
    }
    Core::Windows::TableLayout& table = m_layout.AddTableLayout(3, RowCount);
    AddRow(table, MediaSize, Translate("MediaSegmentDialog", "MediaSize"), media);
    AddRow(table, SegmentOffset, Translate("MediaSegmentDialog", "SegmentOffset"), corner);
    AddRow(table, SegmentSize, Translate("MediaSegmentDialog", "SegmentSize"), size);

    m_ok = AddButtonRow({{Translate("Common", "Ok"), OkCommand}, {Translate("Common", "Cancel"), CancelCommand}})[0];
    m_ok.SetEnabled(IsSegmentValid());
    return true;
}

void MediaSegmentDialog::AddRow(Core::Windows::TableLayout& table, Rows row, const String& caption, Vector2i pixels) {
    using namespace Core::Windows::Controls;

    if (Static* label = Static::Create(*this, caption))
        table.AddWindow(*label, label->GetPreferredSize(), {1, 0}, 0, row,
                        Core::Windows::LayoutAlignment::CenterVertically);
    for (const int axis : {0, 1}) {
        EditBox* box = m_boxes[row][axis] = EditBox::CreateDefault(*this, this, {.Border = true});
        box->SetInteger(axis == 0 ? pixels.x : pixels.y);
        table.AddWindow(*box, {60, EditBox::GetMinimumSize().y}, {1, 0}, axis + 1, row);
    }
}

Vector2i MediaSegmentDialog::GetRow(Rows row) const {
    return {m_boxes[row][0]->GetInteger(), m_boxes[row][1]->GetInteger()};
}

bool MediaSegmentDialog::IsSegmentValid() const {
    const auto fits = [](std::int64_t media, std::int64_t offset, std::int64_t size) {
        return offset >= 0 && size >= 1 && offset + size <= media;
    };
    const Vector2i media = GetRow(MediaSize), offset = GetRow(SegmentOffset), size = GetRow(SegmentSize);
    return fits(media.x, offset.x, size.x) && fits(media.y, offset.y, size.y);
}

void MediaSegmentDialog::OnCommand(WindowEvent&, WindowHandle, int, int command) {
    if (command == OkCommand && IsSegmentValid()) {
        const Vector2i media = GetRow(MediaSize), offset = GetRow(SegmentOffset);
        const Vector2f size(GetRow(SegmentSize).x, GetRow(SegmentSize).y);
        m_segment = {media, {-offset.x / size.x, -offset.y / size.y}, {media.x / size.x, media.y / size.y}};
        m_accepted = true;
    }
    if (m_accepted || command == CancelCommand)
        EndModal();
}

} // namespace UI::Dialogs
