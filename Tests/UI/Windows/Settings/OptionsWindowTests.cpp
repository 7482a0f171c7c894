/*
 * Runs the options dialog modally on a test desktop and checks its rows, what it stores and how
 * many messages follow it. Each test passes Visit an action that plays the user; Visit queues it,
 * shows the dialog, and confirms and counts the messages after it closes. Stored options are read
 * back through a fresh Configuration or the registry store.
 */
#include "UI/Windows/Settings/OptionsWindow.h"

#include "Communication/Base/Manager.h"
#include "Core/Windows/Controls/PropertyList.h"
#include "Model/Services.h"
#include "Services/Configuration.h"
#include "Tests/Support/Desktop/DesktopTest.h"
#include "Tests/Support/Network/PrivateNetwork.h"

namespace UI::Windows {
namespace {

using namespace Core::Windows;
using namespace Tests;
using Application::Configuration;
using Tabs = OptionsWindow::Tabs;

class OptionsWindows : public DesktopTest {
protected:
    // Removes the stored value first, so that finding it later proves that the options were saved
    // in this test.
    OptionsWindows() { ForgetStoredMeasurements(); }

    /// Runs the dialog, in which `act` stands for the user. Gives the number of messages that followed it.
    int Visit(const std::function<void(OptionsWindow&)>& act) {
        auto window = std::make_unique<OptionsWindow>(Options, Tabs::General);
        bool hasReturned = false;
        int messages = 0;
        // Presses Return in one message after another until none is visible or the modal call has
        // returned. Without it a message would keep ShowModal from returning.
        std::function<void()> confirmMessages = [&] {
            while (!hasReturned && !RunPumping("xdotool search --onlyvisible --name '^Options$' || true").empty()) {
                ++messages;
                Xdotool("search --onlyvisible --name '^Options$' windowfocus --sync");
                Xdotool("key Return");
            }
        };
        // Has to be queued before ShowModal, which returns only after the dialog ends. The
        // reference to the dialog is taken before the pointer is moved away and stays good while
        // the window lives.
        Later([&, &dialog = *window] {
            act(dialog);
            dialog.EndModal();
            Later(confirmMessages);
        });
        Window::ShowModal(std::move(window), {}, "Dialog", WindowFlags::None, 500, 700);
        hasReturned = true;
        Settle();
        return messages;
    }

    static bool WereOptionsSaved() { return Core::RegistryStore("Configuration").GetDWORD("Measurements").has_value(); }
    static void ForgetStoredMeasurements() { Core::RegistryStore("Configuration").DeleteValue("Measurements"); }

    static std::vector<std::string> Headings(const Controls::PropertyList& list) {
        std::vector<std::string> headings;
        for (int row = 0; row < list.GetRowCount(); ++row) {
            // A row without a property is a heading.
            if (!list.GetProperty(row))
                headings.push_back(list.GetRowName(row).ToUtf8());
        }
        return headings;
    }

    Configuration Options;
    // The comma operator enters the private network before the manager is created, so the manager
    // never starts on the real one.
    std::unique_ptr<Communication::Base::Manager> Manager =
        (EnterPrivateNetwork(), Communication::Base::Manager::Create());
    Model::ServicesScope Services{{.Configuration = &Options, .CommunicationManager = Manager.get()}};
};

TEST_F(OptionsWindows, ShowsTheOptionsAndTheProvidersAndSavesNothingUnasked) {
    const int messages = Visit([](OptionsWindow& dialog) {
        const Controls::PropertyList& general = *dialog.GetList(Tabs::General);
        EXPECT_THAT(Headings(general), testing::ElementsAre("Global", "Colors", "Grid", "Navigator"));
        // Four headings and 25 options; adding an option changes this count.
        EXPECT_EQ(general.GetRowCount(), 4 + 25);

        const Controls::PropertyList& connectivity = *dialog.GetList(Tabs::Connectivity);
        EXPECT_THAT(Headings(connectivity), testing::ElementsAre("Global", "Art-Net", "sACN"));
        EXPECT_EQ(connectivity.GetRowName(1), "Support FTDI devices");
    });
    EXPECT_EQ(messages, 0);
    EXPECT_FALSE(WereOptionsSaved());
}

TEST_F(OptionsWindows, SavesEveryChangeAndAsksForARestartOnlyWhereOneIsNeeded) {
    EXPECT_EQ(Visit([&](OptionsWindow&) { Options.InvertZoom.SetValue(1); }), 0);
    EXPECT_TRUE(Configuration().InvertZoom.IsYes());

    // Unlike the zoom option above, a change of the measurements calls for a restart, so one
    // message follows.
    EXPECT_EQ(Visit([&](OptionsWindow&) { Options.Measurements.SetValue(Configuration::MeasurementsImperial); }), 1);
    EXPECT_EQ(Configuration().Measurements.GetValue(), Configuration::MeasurementsImperial);

    const auto editProviderSetting = [](OptionsWindow& dialog) {
        const Controls::PropertyList& list = *dialog.GetList(Tabs::Connectivity);
        // The last row belongs to a provider. Reporting a change is enough to bring the message,
        // even with the value left as it is.
        list.GetProperty(list.GetRowCount() - 1)->NotifyValueChanged();
    };
    EXPECT_EQ(Visit(editProviderSetting), 1);
}

} // namespace
} // namespace UI::Windows
