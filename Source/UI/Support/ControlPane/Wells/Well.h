#pragma once

#include "UI/Support/ControlPane/FixtureWindow.h"
#include "UI/Support/ControlPane/ManualChange.h"
#include "UI/Support/ControlPane/Wells/Agreement.h"
#include "UI/Support/Widgets/GxUiLabel.h"

#include <limits>

namespace UI::Support {

/// What the two ends of a slider stand for.
struct SliderRange {
    float Left = 0;
    float Right = 1;

    float ToValue(float position) const { return Left + (Right - Left) * position; }

    /// In an empty range it is a NaN, which agrees with nothing.
    float ToPosition(float value) const {
        return Left != Right ? (value - Left) / (Right - Left) : std::numeric_limits<float>::quiet_NaN();
    }

    bool operator==(const SliderRange&) const = default;
};

/// How a well's row shares out its width between the title and what stands beside it.
struct TitleShares {
    int Title = 3;
    int Beside = 2;
};

/// Reads one feature of fixture after fixture. One that has no answer repeats the last, which starts as 0.
class FeatureReader {
public:
    explicit FeatureReader(Model::Base::FixtureFeature feature) : m_feature(feature) {}

    float operator()(const Model::Base::Fixture& fixture, std::size_t index = 0) {
        return m_last = fixture.GetMechanicalValue(m_feature, index).value_or(m_last);
    }

private:
    Model::Base::FixtureFeature m_feature;
    float m_last = 0;
};

/// One box of a fixture window, which shows and drives one thing on all of its fixtures.
class ControlPane::Well : public GxUiWindow {
public:
    using Fixture = Model::Base::Fixture;
    using Feature = Model::Base::FixtureFeature;
    using Cells = FixtureFeatures::Cells;
    using LightSource = FixtureFeatures::LightSource;

    /// The cells of a feature that a fixture has only once.
    static inline const Cells WholeFixture{0};

    /// How a slider with a value text stands for a feature.
    struct Binding {
        Feature Drives{};
        Cells Indices = WholeFixture;
        SliderRange Values{};             ///< Of the feature.
        SliderRange Shown{0, 100};        ///< In the text.
        bool FollowsFixtureWindow = true; ///< Or else it is never disabled, as no channel is involved.

        /// A percentage unless it is given.
        std::function<String(float shown)> Format{};

        /// In place of `Shown`, where that depends on the fixture. One that gives none has no say.
        std::function<std::optional<SliderRange>(const Fixture&)> GetShown{};

        /// In place of `Values`, where a straight line will not do. A fixture that reads none has no say.
        std::function<std::optional<float>(const Fixture&, std::size_t index)> Read{};
        std::function<void(ManualChange&, Fixture&, std::size_t index, float position)> Write{};
    };

    ~Well() override;

    // The first two need the document lock. All three serve the sliders that have a binding.

    /// The fixtures or their definitions have changed. It ends with a `Refresh`.
    virtual void Update();

    /// Shows the fixtures' present values.
    virtual void Refresh();
    virtual void SetEnabled(bool enabled);

    void OnPaint(const GxUiDrawContext& context, DrawState state) override;

    static String FormatWholeDegrees(float degrees);

    /// What `read(fixture, cell)` gives for every cell of every fixture, if it is the same for all.
    template <typename Value, typename Reader>
    std::optional<Value> Agree(const Cells& cells, Reader read) const {
        Agreement<Value> agreement;
        for (const Fixture* fixture : m_window.GetFixtures()) {
            for (const std::uint16_t cell : cells) {
                const std::optional<Value> reading = read(*fixture, cell);
                if (reading && !agreement.Add(*reading))
                    return std::nullopt;
            }
        }
        return agreement.Get();
    }

    /// Has `write(change, fixture, cell)` set every cell of every fixture, as one change.
    template <typename Writer>
    void Drive(const Cells& cells, Writer write) const {
        m_window.NoteManualChange();
        ManualChange change(m_window.GetPane());
        for (Fixture* fixture : m_window.GetFixtures()) {
            for (const std::uint16_t cell : cells)
                write(change, *fixture, cell);
        }
    }

    /// Has `table` set its feature on every cell of every fixture to `value`, as one change.
    void Drive(WriteTable& table, float value) const;

protected:
    explicit Well(FixtureWindow& window);

    /// A well that is no more than a title, a value text and a slider.
    Well(FixtureWindow& window, const char* icon, const String& title, Binding binding, TitleShares shares = {});

    FixtureWindow& GetFixtureWindow() const { return m_window; }

    /// Makes a child that lives as long as the well.
    template <typename Child, typename... Arguments>
    Child& AddChild(Arguments&&... arguments) {
        m_owned.push_back(std::make_unique<Child>(this, std::forward<Arguments>(arguments)...));
        return static_cast<Child&>(*m_owned.back());
    }

    /// The top row. `icon` is as in "Dimmer", and `beside`, if any, takes the right end.
    GxUiLabel& AddTitle(const char* icon, const String& title, GxUiWindow* beside = nullptr, TitleShares shares = {});

    /// A row with a caption and a value text, and a slider below it.
    void AddSlider(const String& caption, Binding binding);

private:
    class IconWindow;

    FixtureWindow& m_window;
    std::vector<std::unique_ptr<GxUiWindow>> m_owned;
    std::vector<std::unique_ptr<FeatureSlider>> m_sliders;
};

} // namespace UI::Support
