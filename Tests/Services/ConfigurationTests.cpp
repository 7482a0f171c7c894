/*
 * Saves settings and loads them again, checking the stored bytes, the round trip and the return to
 * defaults when stored data is bad. Configuration reads its values when it is constructed and
 * writes them in Save, so a test must plant its data before it constructs the object it examines.
 * Store reaches the same values directly.
 */
#include "Services/Configuration.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Application {
namespace {

class Options : public testing::Test {
protected:
    using Bytes = std::vector<std::uint8_t>;

    // Writes back the values read before the test body ran, so that changes made by one test do
    // not reach the next.
    ~Options() override { m_defaults.Save(); }

    const Core::RegistryStore Store{"Halvorik", "Lumaret 2019", true, "Configuration"};

private:
    const Configuration m_defaults;
};

TEST_F(Options, TheDefaultsAreSavedInFourBytesEach) {
    // A language that is not among the alternatives must not keep the other options from being
    // saved.
    Store.SetString("Language", "xx");
    Configuration().Save();

    const std::pair<const char*, Bytes> values[] = {
        {"DrawingInformationColor", {0x9B, 0xFF, 0, 0}},
        {"NavigatorColor", {0xFF, 0, 0, 0}},
        {"PlotTransformationShadowStrength", {0xCD, 0xCC, 0x4C, 0x3E}},
        {"RotationAnchorAngle", {0, 0, 0x70, 0x41}},
        {"ThreeDxNavigation", {0, 0, 0, 0}},
        {"SupportFTDIDevices", {1, 0, 0, 0}},
    };
    for (const auto& [name, bytes] : values)
        EXPECT_EQ(Store.GetBinary(name), bytes) << name;
    // The language has no four-byte value; a chosen one is stored as text, such as "en".
    EXPECT_FALSE(Store.GetBinary("Language"));
}

TEST_F(Options, ChangesComeBackAtTheNextStart) {
    Configuration first;
    ASSERT_EQ(first.Language.GetAlternatives().size(), 2u);
    EXPECT_EQ(first.Language.GetText(), "(use computer settings)");
    // Alternative 0 is English, while the option starts out on the computer's settings.
    first.Language.SetValue(0);
    first.Measurements.SetValue(Configuration::MeasurementsImperial);
    first.GridColor.SetValue(Color(1, 2, 3, 0));
    first.InvertZoom.SetValue(1);
    first.Save();
    EXPECT_EQ(Store.GetString("Language"), String("en"));

    const Configuration second;
    EXPECT_EQ(second.Language.GetText(), "English");
    EXPECT_EQ(second.Measurements.GetText(), "Imperial");
    EXPECT_EQ(second.GridColor.GetValue(), Color(1, 2, 3, 0));
    EXPECT_TRUE(second.InvertZoom.IsYes());
}

TEST_F(Options, MalformedValuesKeepTheirDefaults) {
    // Each value is wrong in its own way: a code in the wrong case, a number outside the choices,
    // and two bytes where four are needed.
    Store.SetString("Language", "EN");
    Store.SetBinary("Measurements", Bytes{7, 0, 0, 0});
    Store.SetBinary("ZoomToCursor", Bytes{0, 0});
    Store.SetBinary("RotationSnapAngle", Bytes{0, 0, 0xC0, 0x7F}); // Not a number.

    const Configuration options;
    EXPECT_EQ(options.Language.GetValue(), Configuration::LanguageUseSettings);
    EXPECT_EQ(options.Measurements.GetValue(), Configuration::MeasurementsUseSettings);
    EXPECT_TRUE(options.ZoomToCursor.IsYes());
    EXPECT_EQ(options.RotationSnapAngle.GetValue(), 5);
}

TEST_F(Options, ADamagedSettingsFileGivesTheDefaults) {
    Configuration changed;
    // Saved first, so that the defaults found later cannot simply be what the file held before.
    changed.Measurements.SetValue(Configuration::MeasurementsImperial);
    changed.Save();
    // XDG_CONFIG_HOME must be set, since a path cannot be made from a null pointer.
    const std::filesystem::path file = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Halvorik/Settings.ini";
    ASSERT_TRUE(std::filesystem::exists(file));
    // The section name lacks its closing bracket, Measurements holds bytes that are no digits, and
    // InvertZoom has seven digits, one short of four bytes.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << "[Software\\Halvorik\\Lumaret 2019\\Configuration\nMeasurements=0\xFF\xFE\nInvertZoom=0100000\n";

    Configuration options;
    EXPECT_EQ(options.Measurements.GetValue(), Configuration::MeasurementsUseSettings);
    EXPECT_FALSE(options.InvertZoom.IsYes());
    // Saving over the damaged file must make it readable again.
    options.Save();
    EXPECT_EQ(Store.GetBinary("Measurements"), Bytes({0, 0, 0, 0}));
}

} // namespace
} // namespace Application
