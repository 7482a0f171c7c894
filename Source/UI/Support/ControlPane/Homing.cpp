/*
 * Works out from a window's features and an action which values to set, and keeps them as a list
 * of feature, index and value. The constructor fills the list, and Apply then writes it to each
 * fixture of the window through a ManualChange. One list serves them all because the fixtures of a
 * window share their features. The window is held by reference, so it has to outlive the object.
 */
#include "UI/Support/ControlPane/Homing.h"

#include "Model/Base/Fixtures/FrameList.h"

namespace UI::Support {

using Model::Base::FixtureFeature;

ControlPane::Homing::Homing(const FixtureWindow& window, Actions action)
    : m_window(window),
      m_isOff(action == Actions::LightOff),
      m_isHome(action == Actions::Home || action == Actions::HomeAll) {
    const FixtureFeatures& features = window.GetFeatures();
    // Runs against the light: light off sets the blinder to 1, the other actions set it to 0.
    AddIf(features.Blinder, FixtureFeature::Blinder, m_isOff ? 1 : 0);
    for (const FixtureFeatures::LightSource& source : features.LightSources) {
        AddLight(source);
        if (!m_isOff)
            Add(FixtureFeature::Shutter, source.ShutterCells, Model::RealTime::MechanicalState::CellState::ShutterOpen);
        if (m_isHome)
            AddOptics(source);
    }
    if (m_isHome) {
        AddWheels();
        AddMechanics(features);
    }
    if (action == Actions::HomeAll) {
        // Pan + axis counts on the axis features following Pan in the order of AxisCells.
        for (int axis = 0; axis < std::ssize(features.AxisCells); ++axis)
            Add(FixtureFeature::Pan + axis, features.AxisCells[axis], 0);
    }
}

void ControlPane::Homing::Apply(ManualChange& change) const {
    for (Model::Base::Fixture* fixture : m_window.GetFixtures()) {
        for (const Setting& setting : m_settings)
            change.Set(*fixture, setting.Feature, setting.Index, setting.Value);
    }
}

// Makes one setting for each cell, so an empty list adds nothing and callers need not test for it.
void ControlPane::Homing::Add(FixtureFeature feature, const FixtureFeatures::Cells& cells, float value) {
    for (const std::uint16_t cell : cells)
        m_settings.push_back({feature, cell, value});
}

void ControlPane::Homing::AddIf(bool present, FixtureFeature feature, float value, std::size_t index) {
    if (present)
        m_settings.push_back({feature, index, value});
}

void ControlPane::Homing::AddLight(const FixtureFeatures::LightSource& source) {
    using enum FixtureFeature;
    const float level = m_isOff ? 0 : 1;
    const FixtureFeatures::Cells& ledCells = source.EmitterCells.empty() ? source.DirectCells : source.EmitterCells;

    if (!source.DimmerCells.empty()) {
        Add(Intensity, source.DimmerCells, level);
    } else if (!ledCells.empty()) {
        if (source.EmitterIntensity)
            Add(MasterIntensity, ledCells, level);
        // Where the emitters have an intensity of their own, light on and off change that alone
        // and leave the colour mix as it is; home also sets the emitters to 1. Without one, the
        // emitters have to carry the level.
        if (m_isHome || !source.EmitterIntensity) {
            for (const FixtureFeature led : source.GetEmitterFeatures())
                Add(led, ledCells, level);
        }
    } else if (!source.RgbCells.empty()) {
        for (const FixtureFeature primary : {Primary1, Primary2, Primary3})
            Add(primary, source.RgbCells, level);
    } else {
        // Home takes the colour out, while light on and off leave the saturation alone. A source
        // without HSI cells gets nothing from this branch.
        if (m_isHome)
            Add(Saturation, source.HsiCells, 0);
        Add(Lightness, source.HsiCells, level);
    }
}

void ControlPane::Homing::AddOptics(const FixtureFeatures::LightSource& source) {
    using enum FixtureFeature;
    AddIf(source.Zoom, Zoom, 0.5f);
    AddIf(source.Scale, ScaleHorizontal, 1);
    AddIf(source.Scale, ScaleVertical, 1);
    AddIf(source.Keystone, KeystoneHorizontal, 0);
    AddIf(source.Keystone, KeystoneVertical, 0);
}

void ControlPane::Homing::AddWheels() {
    const auto& wheels = m_window.GetFeatures().Wheels;
    for (std::size_t wheel = 0; wheel < wheels.size(); ++wheel) {
        const Model::Base::FrameList* list = m_window.GetWheelFrameList(wheel);
        // The wheel turns to a frame with neither filter nor gobo: in a list of gobo, empty,
        // filter that is slot 1. With no such frame, or no list, it is slot 0.
        const auto* open =
            list ? list->Frames.Find([](const auto& frame) { return !frame.Filter && !frame.Gobo; }) : nullptr;
        m_settings.push_back(
            {FixtureFeature::WheelSlot, wheel, open ? static_cast<float>(*list->Frames.IndexOf(*open)) : 0});
        AddIf(wheels[wheel].OnlyAnimationDiscs, FixtureFeature::WheelAuxiliary1, 0, wheel);
    }
}

void ControlPane::Homing::AddMechanics(const FixtureFeatures& features) {
    using enum FixtureFeature;
    for (int flag = 0; flag < std::ssize(features.ColorFlags); ++flag)
        AddIf(features.ColorFlags[flag], CyanFlag + flag, 0);
    for (std::size_t blade = 0; blade < Model::RealTime::MechanicalState::BladeCount; ++blade) {
        // The blade number is the index of both settings. Blades with two edges are set by their
        // edges, others by insertion and angle.
        AddIf(features.FramingShutters, features.Type.TwoEdgeBlades ? BladeEdgeA : BladeInsertion, 0, blade);
        AddIf(features.FramingShutters, features.Type.TwoEdgeBlades ? BladeEdgeB : BladeAngle, 0, blade);
    }
    AddIf(features.FramingRotation, FramingRotation, 0);
    AddIf(features.Iris, Iris, 0);
    AddIf(features.Focus, Focus, 1);
    AddIf(features.Frost, Frost, 0);
    for (int axis = 0; axis < std::ssize(features.Motion); ++axis)
        AddIf(features.Motion[axis], MotionX + axis, 0);
    AddIf(features.Rotation, MotionRotation, 0);
}

} // namespace UI::Support
