/*
 * Shows which part of the media the fixtures display and lets a dialog change it. `Refresh` reads
 * offset and scale from the fixtures into the preview, which paints them. A click on the preview
 * leads to `EditSegment`, which runs the dialog, updates the preview and passes the result to
 * `ApplySegment` for all fixtures. The well may be destroyed while the dialog is open, so nothing
 * of it may be touched afterwards until `m_lifetime` has been checked.
 */
#include "UI/Support/ControlPane/Wells/SegmentWell.h"

#include "Model/Base/Project/Project.h"
#include "Services/Translator.h"
#include "UI/Dialogs/MediaSegmentDialog.h"
#include "UI/Support/ControlPane/Wells/PictureWindow.h"

#include <cmath>

namespace UI::Support {

class ControlPane::SegmentWell::PreviewWindow final : public PictureWindow {
public:
    PreviewWindow(GxUiWindow* parent, SegmentWell& well) : PictureWindow(parent), m_well(well) {}

    std::optional<Segment> Shown; ///< None while the fixtures differ.

    bool OnMouse(MouseKind kind, Vector2i, Vector2f, Modifiers) override {
        if (kind != MouseKind::LeftUp)
            return false;
        m_well.EditSegment();
        return true;
    }

    // The grey area is the whole media and the blue box is the segment. Offset and scale are in
    // units of the segment, so they are turned round here: offset -0.5 and scale 2 give a box from
    // 0.25 to 0.75 of the media, which in a width of 200 is pixels 50 to 149.
    void OnPaint(const GxUiDrawContext& context, DrawState state) override {
        context.Fill(state, GetArea(), Color::FromArgb(0xFF404040));
        // Both scales are divisors below. Written this way round, the test turns away a NaN as
        // well as zero and negative scales.
        if (!Shown || !(Shown->Scale.x > 0 && Shown->Scale.y > 0))
            return;

        const auto toPixels = [](float share, int length) {
            // The clamp cuts off what lies beyond the media, and adding 0.5 rounds to the nearest
            // pixel.
            return static_cast<int>(std::clamp(share, 0.0f, 1.0f) * length + 0.5f);
        };
        const auto [offset, scale] = *Shown;
        const Rect2i area(toPixels(-offset.x / scale.x, GetWidth()), toPixels(-offset.y / scale.y, GetHeight()),
                          toPixels((1 - offset.x) / scale.x, GetWidth()) - 1,
                          toPixels((1 - offset.y) / scale.y, GetHeight()) - 1);
        state.Color = Color::FromArgb(0xC0FFFFFF);
        context.Buffer.AddRectangleOutline(state, area.Left + 0.5f, area.Top + 0.5f, area.GetWidth() - 1,
                                           area.GetHeight() - 1);
        context.Fill(state, Inset(area, 1), Color::FromArgb(0xC03AA0FF));
    }

private:
    SegmentWell& m_well;
};

// The base class owns the preview through `AddChild`, so the reference stays good for the well's
// whole life. It is created before the title but joins the layout after it, which puts it below.
ControlPane::SegmentWell::SegmentWell(FixtureWindow& window) : Well(window), m_preview(AddChild<PreviewWindow>(*this)) {
    AddTitle("Segment", Translate("Control", "MediaSegment"));
    GetLayout()->AddWindow(m_preview);
}

void ControlPane::SegmentWell::Refresh() {
    // The readers live outside the lambda so that each remembers its last value from fixture to
    // fixture. A fixture lacking one of the four features repeats that value and does not upset
    // the agreement.
    FeatureReader offsetX(Feature::SegmentHorizontal);
    FeatureReader offsetY(Feature::SegmentVertical);
    FeatureReader scaleX(Feature::ScaleHorizontal);
    FeatureReader scaleY(Feature::ScaleVertical);
    m_preview.Shown = Agree<Segment>(WholeFixture, [&](const Fixture& fixture, std::size_t) {
        return Segment{{offsetX(fixture), offsetY(fixture)}, {scaleX(fixture), scaleY(fixture)}};
    });
}

void ControlPane::SegmentWell::EditSegment() {
    Model::Base::Project& project = GetFixtureWindow().GetPane().GetProject();
    // Where the fixtures differ, the dialog starts from the default segment, which is the whole
    // media.
    const Segment shown = m_preview.Shown.value_or(Segment());
    Dialogs::MediaSegment edited{.Offset = shown.Offset, .Scale = shown.Scale};
    {
        // The block releases the lock before the dialog opens, so the project is not locked while
        // the user edits.
        const Model::Base::ReadGuard guard(project);
        edited.MediaSize = {project.PreviewWidth.Get(), project.PreviewHeight.Get()};
    }

    // This must be a local copy, because `this` may be gone when the dialog returns. The check has
    // to follow `Show`, and a cancelled dialog leaves everything as it was.
    const std::weak_ptr lifetime = m_lifetime;
    if (!Dialogs::MediaSegmentDialog::Show(GetSpace().GetView(), edited) || lifetime.expired())
        return;

    m_preview.Shown = Segment{edited.Offset, edited.Scale};
    ApplySegment(*m_preview.Shown);
    const Model::Base::WriteGuard guard(project);
    project.PreviewWidth.Set(edited.MediaSize.x, Model::Base::WithoutUndo);
    project.PreviewHeight.Set(edited.MediaSize.y, Model::Base::WithoutUndo);
}

void ControlPane::SegmentWell::ApplySegment(const Segment& segment) {
    // All four features go through a single `Drive`, so they make up one change instead of four.
    Drive(WholeFixture, [&](ManualChange& change, Fixture& fixture, std::size_t) {
        change.Set(fixture, Feature::SegmentHorizontal, 0, segment.Offset.x);
        change.Set(fixture, Feature::SegmentVertical, 0, segment.Offset.y);
        change.Set(fixture, Feature::ScaleHorizontal, 0, segment.Scale.x);
        change.Set(fixture, Feature::ScaleVertical, 0, segment.Scale.y);
    });
}

} // namespace UI::Support
