/*
 * Shows one wheel of a fixture window as a ring of discs and turns a click on a disc into a manual
 * change of the wheel's slot. `Update` copies the frames' colours and pictures into the child
 * window and ends with `Refresh`, which reads only the chosen slot back from the fixtures. A click
 * runs the other way, from `OnMouse` through `SelectSlot` to the fixtures. A disc's index is also
 * the slot number that is written, so `Slots` must keep the order and length of the frame list.
 */
#include "UI/Support/ControlPane/Wells/WheelWell.h"

#include "Core/Types/Angles.h"
#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Base/Fixtures/Filter.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Fixtures/Gobo.h"
#include "UI/Support/ControlPane/Wells/PictureWindow.h"

#include <cmath>

namespace UI::Support {

class ControlPane::WheelWell::WheelWindow final : public PictureWindow {
public:
    /// What is painted of a frame, copied so that painting needs no document lock.
    struct Slot {
        Color Colour{255, 255, 255};
        Ref<const Image> Picture{};
    };

    WheelWindow(GxUiWindow* parent, WheelWell& well) : PictureWindow(parent), m_well(well) {}

    std::vector<Slot> Slots;
    // In slots, counted from 0. It may be fractional or lie outside the ring, and painting rounds
    // and wraps it. While it is empty, no disc is marked.
    std::optional<float> Selection;

    bool OnMouse(MouseKind kind, Vector2i point, Vector2f, Modifiers) override {
        if (kind != MouseKind::LeftDown)
            return false;
        // `Enabled` is tested here and not at the top, so a disabled ring still consumes the left
        // press. So does a press that misses every disc.
        for (std::size_t slot = 0; Enabled && slot < Slots.size(); ++slot) {
            const Vector2f center = GetSlotCenter(slot);
            if (std::hypot(point.x - center.x, point.y - center.y) <= GetSlotRadius()) {
                // Marks the disc at once. The next `Refresh` replaces this with what the fixtures
                // report.
                Selection = static_cast<float>(slot);
                m_well.SelectSlot(slot);
                break;
            }
        }
        return true;
    }

    void OnPaint(const GxUiDrawContext& context, DrawState state) override {
        if (Slots.empty())
            return;
        const float radius = GetSlotRadius();
        state.Blend = PrimitiveBuffer::BlendModes::Opaque;
        if (Selection) {
            const long count = std::ssize(Slots);
            // `%` keeps the sign of its left operand, so a negative slot needs `count` added and a
            // second `%`. With 8 slots, -1 becomes 7 and 9 becomes 1, while 7.6 rounds to 8 and
            // wraps to 0. The early return above keeps `count` from being zero.
            const Vector2f center = GetSlotCenter((std::lround(*Selection) % count + count) % count);
            // A white disc, then a slightly smaller black one. The slot's own disc, smaller again,
            // is painted over both below, which leaves a white rim with a black gap inside it.
            DrawDisc(context, state, center, radius, {});
            DrawDisc(context, state, center, radius - GetSpace().ToPixels(1), {.Colour = {0, 0, 0}});
        }
        for (std::size_t slot = 0; slot < Slots.size(); ++slot)
            DrawDisc(context, state, GetSlotCenter(slot), radius - GetSpace().ToPixels(2), Slots[slot]);
    }

private:
    // At least two slots are assumed. A single one would give a full turn, whose half has a sine
    // of about 0, and the disc would shrink to nothing.
    float GetStep() const { return Core::Types::TwoPi / std::max<std::size_t>(Slots.size(), 2); }
    float GetRingRadius() const { return (GetSide() + 1) / 2.0f; }

    /// Such that each slot touches its neighbours and the ring.
    float GetSlotRadius() const {
        // Centres lie R - r from the middle, so neighbours are 2(R - r)sin(step / 2) apart, which
        // must equal 2r. Solved for r, this is the formula below. Six slots have a sine of 0.5 and
        // so r = R / 3.
        const float sine = std::sin(GetStep() / 2);
        return sine * GetRingRadius() / (sine + 1);
    }

    /// Clockwise from the top.
    Vector2f GetSlotCenter(std::size_t slot) const {
        const Vector2f center = GetCenter();
        const float distance = GetRingRadius() - GetSlotRadius();
        const float angle = slot * GetStep();
        // Screen y grows downwards, hence the minus: slot 0 is at the top, and slot 1 of 4 is at
        // the right. Truncating and rounding put each centre on whole pixels.
        return {std::trunc(center.x) + std::round(std::sin(angle) * distance),
                std::trunc(center.y) - std::round(std::cos(angle) * distance)};
    }

    void DrawDisc(const GxUiDrawContext& context, DrawState state, Vector2f center, float radius,
                  const Slot& slot) const {
        constexpr std::size_t CornerCount = 16;
        std::array<Vector3f, CornerCount> corners;
        std::array<Vector2f, CornerCount> coordinates;
        for (std::size_t corner = 0; corner < CornerCount; ++corner) {
            const float angle = -Core::Types::TwoPi * corner / CornerCount;
            const Vector2f direction(std::cos(angle), std::sin(angle));
            corners[corner] = {center.x + direction.x * radius, center.y + direction.y * radius, 0};
            // Maps -1..1 to 0..1, so the disc shows the circle inscribed in the picture. Corner 4
            // points straight up and gets (0.5, 0).
            coordinates[corner] = (direction + Vector2f(1, 1)) * 0.5f;
        }
        // `state` is this call's own copy, so one disc's colour and texture do not carry over to
        // the next.
        state.Color = Shade(slot.Colour);
        state.Texture = slot.Picture;
        context.Buffer.AddTexturedFan(state, corners, coordinates);
    }

    WheelWell& m_well;
};

// `wheel` must be a valid index into the features' `Wheels`. The title starts out generic, and
// `Update` puts the frame list's name in its place.
ControlPane::WheelWell::WheelWell(FixtureWindow& window, std::size_t wheel)
    : Well(window),
      m_wheel(static_cast<std::uint16_t>(wheel)),
      m_name(AddTitle(window.GetFeatures().Wheels[wheel].OtherGobos ? "GoboWheel" : "ColourWheel", {})),
      m_picture(AddChild<WheelWindow>(*this)) {
    GetLayout()->AddWindow(m_picture);
}

void ControlPane::WheelWell::Update() {
    m_picture.Slots.clear();
    if (const Model::Base::FrameList* list = GetFixtureWindow().GetWheelFrameList(m_wheel)) {
        m_name.SetText(list->Name.Get());
        for (const Model::Base::FrameList::Frame& frame : list->Frames) {
            // Every frame gets a slot, even one with neither filter nor picture, which stays
            // white. Skipping it would shift the numbers of all later slots. A filter takes
            // precedence over a gobo.
            WheelWindow::Slot& slot = m_picture.Slots.emplace_back();
            if (frame.Filter)
                slot.Colour = frame.Filter->GetDisplayColor();
            else if (frame.Gobo && frame.Gobo->Image.Get())
                slot.Picture = frame.Gobo->Image.Get()->GetImage();
        }
    }
    Refresh();
}

void ControlPane::WheelWell::Refresh() {
    FeatureReader read(Feature::WheelSlot);
    m_picture.Selection =
        Agree<float>(WholeFixture, [&](const Fixture& fixture, std::size_t) { return read(fixture, m_wheel); });
}

void ControlPane::WheelWell::SetEnabled(bool enabled) {
    m_picture.Enabled = enabled;
}

// Writes the plain slot index, in the same scale in which `Refresh` reads the feature back.
void ControlPane::WheelWell::SelectSlot(std::size_t slot) {
    Drive(WholeFixture, [&](ManualChange& change, Fixture& fixture, std::size_t) {
        change.Set(fixture, Feature::WheelSlot, m_wheel, static_cast<float>(slot));
    });
}

} // namespace UI::Support
