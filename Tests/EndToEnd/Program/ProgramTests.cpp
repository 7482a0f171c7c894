/*
 * Starts the program `lumaret` itself for each check and judges it from outside, by its windows,
 * the brightness of its picture, its error output, its log and how it ends. The fixture first
 * writes a small project file; a test then starts a RunningProgram, waits until a window or a
 * connection shows that it has got far enough, and sends it network packets, keys or signals. That
 * wait has to come first, since a key or signal sent too early would meet another stage of the
 * start. Exit code 0 stands for an orderly end and 1 for a startup that failed with a message.
 */
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Platform/System/Descriptor.h"
#include "Tests/Support/Desktop/RunningBus.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Network/DmxPackets.h"
#include "Tests/Support/Network/PrivateNetwork.h"
#include "Tests/Support/OutsideTools.h"
#include "Tests/Support/Program/RunningProgram.h"
#include "Tools/Fixtures/GenericFixtures.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Tests {
namespace {

using namespace Model::Base;

constexpr std::uint16_t ArtNetPort = 6454;
constexpr std::uint16_t SacnPort = 5568;

// Opens a socket for each packet, so the sender's port may change from one packet to the next. A
// datagram that gets lost goes unnoticed here; the test makes up for it by sending again at each
// new measurement.
void SendToLoopback(std::uint16_t port, const ByteVector& packet) {
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(Loopback)}};
    const int sender = socket(AF_INET, SOCK_DGRAM, 0);
    sendto(sender, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    close(sender);
}

/// A project file without a name: one lamp on channel 1 of universe 1, over a floor.
class Program : public ProjectTest {
protected:
    // Google Test builds a new fixture for each test, so a test may cut or replace the file
    // without touching the others. Folder and File are members and thus ready before this body
    // runs.
    Program() {
        EnterPrivateNetwork();

        auto floor = std::make_unique<Model::Wizards::Box>(&project);
        floor->Width.Set(8, WithoutUndo);
        floor->Height.Set(0.1f, WithoutUndo);
        floor->Depth.Set(8, WithoutUndo);
        floor->Generate();
        project.Selectables.AddWithoutUndo(std::move(floor));

        LightingFixture& lamp = project.Selectables.AddWithoutUndo(Tools::Fixtures::CreateFresnel(&project));
        lamp.Transformation.Set(Matrix4f::Translation(0, 4, 0), WithoutUndo);
        lamp.Patch(1, &AddUniverse(project, 1), 0, WithoutUndo);

        SimulatorView& view =
            project.SimulatorViews.AddWithoutUndo(SimulatorView::CreateDefault(&project, 1, {0, 4, 6}, {}));
        view.Type.Set(SimulatorView::Types::Live, WithoutUndo);
        // With automatic exposure the picture could brighten to make up for a dark lamp, and the
        // fixed limits of 0.2 and 0.4 in the test would mean nothing.
        view.Camera.Get()->AutomaticExposure.Set(false, WithoutUndo);

        ProjectSerializationContext context;
        // Google Test's fatal assertions cannot be used in a constructor, so a failed write is
        // recorded here and the test body still runs.
        EXPECT_TRUE(Project::WriteFile(project, context, PathString(File)));
    }

    // Has to stay above File, whose initial value is built from Folder.Path(): members are
    // initialised in the order in which they are declared.
    TemporaryFolder Folder;
    const std::filesystem::path File = Folder.Path() / "One lamp.qvp";
};

// Plays the same dark, full, dark sequence over each protocol. The first step shows that the
// picture is dark without light, and the last that the lamp follows the console down again and
// does not just stay lit.
TEST_F(Program, OpensAFileFollowsAConsoleAndExits) {
    using Sender = std::function<void(std::uint8_t sequence, std::uint8_t level)>;
    const Sender artNet = [](std::uint8_t sequence, std::uint8_t level) {
        // Art-Net counts universes from 0, so 0 here reaches the lamp on the project's universe 1.
        // The second channel is there because Art-Net wants an even number of levels.
        SendToLoopback(ArtNetPort, ArtDmx(0, sequence, {level, 0}));
    };
    const Sender sacn = [](std::uint8_t sequence, std::uint8_t level) {
        // No universe is named, so the default of SacnPacket has to be the lamp's universe.
        SendToLoopback(SacnPort, SacnPacket{.Sequence = sequence, .Levels = {level}}.Bytes());
    };

    for (const Sender& send : {artNet, sacn}) {
        // A new process for each protocol, so that the picture of the sACN pass owes nothing to
        // the Art-Net input before it.
        RunningProgram program("lumaret");
        ASSERT_TRUE(program.OpenProject(File)) << program.DescribeWindows() << "\n" << program.GetErrors();
        ASSERT_TRUE(program.UseWindow(File)) << program.DescribeWindows() << "\n" << program.GetErrors();

        std::uint8_t sequence = 0;
        // Sends before it measures, so each retry of Eventually also repeats the level. The
        // picture may still show the level before, which is why one measurement is not enough. The
        // sequence number is raised first, so the first packet carries 1.
        const auto poolAt = [&](std::uint8_t level) {
            send(++sequence, level);
            // An area 100 wide and 60 high, 462 from the left and 365 from the top. It is tied to
            // the lamp, camera and window layout: move one of them and the pool of light may fall
            // outside it.
            return program.MeasureBrightness("100x60+462+365");
        };
        // Dark means below 0.2 and lit above 0.4; the gap keeps one brightness from passing for
        // both.
        EXPECT_TRUE(Eventually([&] { return poolAt(0) < 0.2; }));
        EXPECT_TRUE(Eventually([&] { return poolAt(255) > 0.4; }));
        EXPECT_TRUE(Eventually([&] { return poolAt(0) < 0.2; }));

        program.ChooseExit();
        EXPECT_EQ(program.WaitForExit(), 0) << program.GetErrors();
    }
}

/// Someone who started it from the desktop reads no standard error: the reason is shown until they close it.
void ExpectTheRunToEndWithAMessage(RunningProgram& program, const std::string& reason) {
    // A failed assertion leaves only this function and not the test, so callers keep this call as
    // their last step.
    ASSERT_TRUE(program.UseWindow("Startup error")) << program.DescribeWindows() << "\n" << program.GetErrors();
    // The program must still run while the message is up; ending by itself would take the reason
    // away unread.
    EXPECT_FALSE(program.HasEnded());
    program.Send("key Return");
    EXPECT_EQ(program.WaitForExit(), 1);
    EXPECT_THAT(program.GetErrors(), testing::HasSubstr(reason));
}

TEST_F(Program, AFileCutInHalfEndsTheRunWithItsNameAndTheReason) {
    // The constructor has written a complete file, so its start is sound and only the second half
    // is lacking.
    std::filesystem::resize_file(File, std::filesystem::file_size(File) / 2);
    RunningProgram program("lumaret");
    ASSERT_TRUE(program.OpenProject(File)) << program.DescribeWindows() << "\n" << program.GetErrors();
    ExpectTheRunToEndWithAMessage(program, File.string() + ": the file is unreadable or cut short.");
}

TEST_F(Program, APipeOrADeviceIsRefusedForWhatItIs) {
    // Both names end like a project file, so only the kind of file can be the reason for the
    // refusal.
    const std::filesystem::path pipe = Folder.Path() / "Pipe.qvp";
    const std::filesystem::path device = Folder.Path() / "Zero.qvp";
    // An ordinary open for reading waits until somebody writes to the pipe, so a program that
    // simply opened it would hang and show no message.
    ASSERT_EQ(mkfifo(pipe.c_str(), S_IRUSR | S_IWUSR), 0);
    // The link has to be judged by its target. Reading that target to its end would not finish, as
    // /dev/zero has no end.
    std::filesystem::create_symlink("/dev/zero", device);
    for (const auto& [file, reason] :
         {std::pair{pipe, ": it is a pipe, not a file."}, {device, ": it is a device, not a file."}}) {
        RunningProgram program("lumaret");
        ASSERT_TRUE(program.OpenProject(file)) << program.DescribeWindows() << "\n" << program.GetErrors();
        ExpectTheRunToEndWithAMessage(program, file.string() + reason);
    }
}

TEST_F(Program, EndsWithItsReasonWhenItsAddressSpaceIsTooSmall) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "The address sanitizer reserves terabytes of address space for itself.";
#endif
    // 1.1 GB takes the toolkit and not the graphics; where this machine's libraries take more, it ends before any
    // window.
    constexpr std::size_t AddressSpace = 1'100'000'000;
    RunningProgram program("lumaret", {}, AddressSpace);
    ASSERT_TRUE(Eventually([&] { return program.HasEnded() || program.ShowsWindow("Startup error"); },
                           std::chrono::seconds(30)))
        << program.DescribeWindows() << "\n"
        << program.GetErrors();
    // Only a program that still runs has a message to close. Both ways must lead to the same exit
    // code and the same reason below.
    if (!program.HasEnded()) {
        ASSERT_TRUE(program.UseWindow("Startup error"));
        program.Send("key Return");
    }
    EXPECT_EQ(program.WaitForExit(), 1) << program.GetErrors();
    EXPECT_THAT(program.GetErrors(), testing::HasSubstr("There is not enough memory for Lumaret to start."));
}

/// That the program ends as after Exit, with the line of the signal `name` in its log. The log from that line on.
std::string ExpectAnOrderlyEnd(RunningProgram& program, const std::filesystem::path& log, const std::string& name) {
    // Waits for the end before reading, so that the log holds the last lines as well.
    EXPECT_EQ(program.WaitForExit(), 0) << name << "\n" << program.GetErrors();
    const ByteVector bytes = ReadFile(log);
    const std::string lines(bytes.begin(), bytes.end());
    const std::size_t asked = lines.find(name + " asks the program to end.");
    EXPECT_NE(asked, std::string::npos) << lines;
    EXPECT_TRUE(lines.ends_with("stopped\r\n")) << lines;
    // Lines end in \r\n, so an empty one shows up as \n\r\n: "a\r\n\r\n" contains it and
    // "a\r\nb\r\n" does not.
    EXPECT_THAT(lines, testing::Not(testing::HasSubstr("\n\r\n")));
    // substr throws for a position past the end, so a line that was not found, already reported
    // above, gives an empty text.
    return asked == std::string::npos ? std::string() : lines.substr(asked);
}

TEST_F(Program, EndsInOrderWhenASignalAsksItTo) {
    for (const auto& [signal, name] : {std::pair{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}}) {
        // Each signal has a log of its own, so the lines of one run cannot satisfy the check of
        // the next.
        const std::filesystem::path log = Folder.Path() / (std::string(name) + ".log");
        RunningProgram program("lumaret", {"LUMARET_LOG=" + log.string()});
        ASSERT_TRUE(program.OpenProject(File)) << program.DescribeWindows() << "\n" << program.GetErrors();
        ASSERT_TRUE(program.UseWindow(File)) << program.DescribeWindows() << "\n" << program.GetErrors();
        program.Signal(signal);
        // The text searched starts at the signal's line, so the window thread has to be mentioned
        // while the program ends; a mention from its start does not count.
        EXPECT_THAT(ExpectAnOrderlyEnd(program, log, name), testing::HasSubstr("Simulator views Window thread"));
    }
}

TEST_F(Program, GoesOnWhenItsLogIsAPipeThatNobodyReadsOrWhoseReaderLeaves) {
    const std::filesystem::path pipe = Folder.Path() / "Log";
    ASSERT_EQ(mkfifo(pipe.c_str(), S_IRUSR | S_IWUSR), 0);
    const std::string unwritable = "The log " + pipe.string() + " cannot be written: ";
    {
        // An ordinary open for writing waits for a reader, and there is none yet. That the window
        // appears shows that the program does not wait for one.
        RunningProgram program("lumaret", {"LUMARET_LOG=" + pipe.string()});
        ASSERT_TRUE(program.UseWindow("Open Project")) << program.DescribeWindows() << "\n" << program.GetErrors();
        program.Signal(SIGTERM);
        EXPECT_EQ(program.WaitForExit(), 0) << program.GetErrors();
        EXPECT_THAT(program.GetErrors(), testing::HasSubstr(unwritable + "nobody reads that pipe."));
    }

    // O_NONBLOCK lets this open return though nobody writes yet. O_CLOEXEC keeps the reading end
    // out of the program started next; if it inherited that end, the pipe would still have a
    // reader after Close and writing would not fail.
    Platform::Descriptor reader(open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    RunningProgram program("lumaret", {"LUMARET_LOG=" + pipe.string()});
    pollfd firstLine{.fd = reader.Number(), .events = POLLIN, .revents = 0};
    // Waits up to a minute for the first bytes of the log. If the reader left earlier, the program
    // might find no reader at all and give the other message.
    ASSERT_EQ(poll(&firstLine, 1, 60'000), 1) << program.GetErrors();
    // With the last reader gone the next write fails with "Broken pipe". It also raises SIGPIPE,
    // which by default ends a process, so exit code 0 below shows that the program withstands that
    // too.
    reader.Close();
    ASSERT_TRUE(program.UseWindow("Open Project")) << program.DescribeWindows() << "\n" << program.GetErrors();
    program.Signal(SIGTERM);
    EXPECT_EQ(program.WaitForExit(), 0) << program.GetErrors();
    EXPECT_THAT(program.GetErrors(), testing::HasSubstr(unwritable + "Broken pipe."));
}

TEST_F(Program, EndsAtOnceOnASecondSignalOfAnyKind) {
    for (const auto& [first, second] :
         {std::pair{SIGINT, SIGTERM}, {SIGTERM, SIGINT}, {SIGHUP, SIGTERM}, {SIGTERM, SIGHUP}}) {
        RunningProgram program("lumaret");
        ASSERT_TRUE(program.UseWindow("Open Project")) << program.DescribeWindows() << "\n" << program.GetErrors();
        program.Signal(first);
        // Sent without a wait, so that it arrives while the first is still being dealt with.
        // SIGTERM (15) then SIGINT (2), for example, may be taken as SIGINT first and be ended by
        // SIGTERM, so either number is accepted; an ordinary exit is not.
        program.Signal(second);
        // When both wait at once the lower-numbered is handled first, and the other ends the program.
        EXPECT_THAT(program.WaitForKillingSignal(), testing::Optional(testing::AnyOf(first, second)))
            << sigabbrev_np(first) << " then " << sigabbrev_np(second) << "\n"
            << program.GetErrors();
    }
}

TEST_F(Program, EndsInOrderWhenASignalComesWhileItWaitsForTheSessionBus) {
    const std::string socketPath = (Folder.Path() / "bus").string();
    const Platform::Descriptor bus = ListenSilently(socketPath, false);
    const std::filesystem::path log = Folder.Path() / "Lumaret.log";
    RunningProgram program("lumaret",
                           {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + socketPath, "LUMARET_LOG=" + log.string()});

    // It has connected, and waits for the bus to answer, before the toolkit starts.
    pollfd knock{.fd = bus.Number(), .events = POLLIN, .revents = 0};
    ASSERT_EQ(poll(&knock, 1, 60'000), 1) << program.GetErrors();
    program.Signal(SIGTERM);
    ExpectAnOrderlyEnd(program, log, "SIGTERM");
}

TEST_F(Program, ShowsItsWindowWhenABusThatItWouldWaitForTakesTheConnectionAndSaysNothing) {
    // Sockets that take connections and never read them, as a stopped bus does.
    const std::string socketPath = (Folder.Path() / "bus").string();
    const Platform::Descriptor bus = ListenSilently(socketPath, false);
    const Platform::Descriptor tcpBus(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Port 0 lets the system choose a free one; getsockname below reads back which it was, for use
    // in the address.
    sockaddr_in tcpAddress{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(Loopback)}, .sin_zero = {}};
    socklen_t length = sizeof tcpAddress;
    ASSERT_EQ(bind(tcpBus.Number(), reinterpret_cast<const sockaddr*>(&tcpAddress), length), 0);
    ASSERT_EQ(getsockname(tcpBus.Number(), reinterpret_cast<sockaddr*>(&tcpAddress), &length), 0);
    // From here the system completes connections by itself, up to the backlog, though nobody calls
    // accept. The program is therefore connected and gets no reply.
    ASSERT_EQ(listen(tcpBus.Number(), 16), 0);
    const std::string silentTcp = "tcp:host=127.0.0.1,port=" + std::to_string(ntohs(tcpAddress.sin_port));
    // Nothing listens at this path, so connecting fails at once. In a list separated by semicolons
    // the next address is tried, and the third case expects the log to name the whole list.
    const std::string nothing = "unix:path=" + (Folder.Path() / "nothing").string();

    const struct {
        std::string Variable;
        std::string Address;
        std::string Line;
    } cases[] = {
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + socketPath, "The session bus unix:path=" + socketPath},
        {"DBUS_SESSION_BUS_ADDRESS", silentTcp, "The session bus " + silentTcp},
        {"DBUS_SESSION_BUS_ADDRESS", nothing + ";" + silentTcp, "The session bus " + nothing + ";" + silentTcp},
        // The accessibility bus that a screen reader's setting names.
        {"AT_SPI_BUS_ADDRESS", "unix:path=" + socketPath,
         "For accessibility, the accessibility bus unix:path=" + socketPath},
    };
    for (const auto& [variable, address, line] : cases) {
        const std::filesystem::path log = Folder.Path() / "Lumaret.log";
        // Takes away the log of the case before, so that the line found must come from this run.
        std::filesystem::remove(log);
        RunningProgram program("lumaret", {variable + "=" + address, "LUMARET_LOG=" + log.string()});
        ASSERT_TRUE(program.UseWindow("Open Project")) << address << "\n"
                                                       << program.DescribeWindows() << "\n"
                                                       << program.GetErrors();
        // Read while the program still runs: the line has to be in the log by the time the window
        // can be used.
        const ByteVector lines = ReadFile(log);
        EXPECT_THAT(std::string(lines.begin(), lines.end()), testing::HasSubstr(line + " does not answer."));
        program.Signal(SIGTERM);
        EXPECT_EQ(program.WaitForExit(), 0) << address << "\n" << program.GetErrors();
    }
}

} // namespace
} // namespace Tests
