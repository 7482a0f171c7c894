#pragma once

#include "Core/Types/Composite/Vector2f.h"
#include "Core/Windows/Controls/EditBoxHandler.h"
#include "UI/Dialogs/Dialog.h"

#include <array>

namespace UI::Dialogs {

/// The rectangle of a media frame that a fixture shows.
struct MediaSegment {
    Vector2i MediaSize{}; ///< Pixels.

    // In units of the segment: where the media's corner lies, and how large the media is. A scale that is not positive
    // stands for the whole frame.
    Vector2f Offset{};
    Vector2f Scale{};
};

/// Asks for a media segment in pixels.
class MediaSegmentDialog final : public Dialog, private Core::Windows::Controls::EditBoxHandler {
public:
    /// True when the user has accepted, which alone changes `segment`. Any thread with windows may call it.
    static bool Show(Core::Windows::WindowHandle owner, MediaSegment& segment);

    MediaSegmentDialog(MediaSegment& segment, bool& accepted) : m_segment(segment), m_accepted(accepted) {}

private:
    enum Rows { MediaSize, SegmentOffset, SegmentSize, RowCount };

    bool OnCreate(WindowEvent& event) override;
    void OnCommand(WindowEvent& event, WindowHandle control, int notification, int command) override;
    void OnEditTextChanged(Core::Windows::Controls::EditBox&) override { m_ok.SetEnabled(IsSegmentValid()); }

    void AddRow(Core::Windows::TableLayout& table, Rows row, const String& caption, Vector2i pixels);
    Vector2i GetRow(Rows row) const;
    bool IsSegmentValid() const;

    MediaSegment& m_segment;
    bool& m_accepted;
    std::array<std::array<Core::Windows::Controls::EditBox*, 2>, RowCount> m_boxes{};
    WindowHandle m_ok;
};

} // namespace UI::Dialogs
