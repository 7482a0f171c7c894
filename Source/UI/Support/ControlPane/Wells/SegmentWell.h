#pragma once

#include "UI/Support/ControlPane/Wells/Well.h"

namespace UI::Support {

/// Which part of the media a display shows. A click on the preview opens the media segment dialog.
class ControlPane::SegmentWell final : public Well {
public:
    explicit SegmentWell(FixtureWindow& window);

    void Refresh() override;

private:
    class PreviewWindow;

    /// In units of the segment: where the media's corner lies, and how large the media is.
    struct Segment {
        Vector2f Offset{0, 0};
        Vector2f Scale{1, 1};

        bool operator==(const Segment&) const = default;
    };

    void EditSegment();
    void ApplySegment(const Segment& segment);

    PreviewWindow& m_preview;

    /// Tells `EditSegment` whether the well has outlived the dialog, during which the view goes on with its frames.
    const std::shared_ptr<const bool> m_lifetime = std::make_shared<bool>();
};

} // namespace UI::Support
