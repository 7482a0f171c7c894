#include "Communication/Base/Manager.h"
#include "Platform/System/Socket.h"

#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Network/DmxPackets.h"
#include "Tests/Support/Network/PrivateNetwork.h"
#include "Tests/Support/SteppedClock.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <filesystem>
#include <thread>

namespace Communication::Providers {
namespace {

using namespace std::chrono_literals;
using namespace Tests;
using Platform::Socket;

constexpr std::uint8_t SendChanges = 0x02;

/// A controller, or an address that a flood forges, at port 6454 of its own address.
class Poller {
public:
    explicit Poller(std::uint32_t address) { EXPECT_TRUE(m_socket.Bind({address, 6454})); }

    void Poll(std::uint8_t flags = 0) { m_socket.SendTo({Loopback, 6454}, ArtPoll(flags)); }
    void Send(const ByteVector& packet) { m_socket.SendTo({Loopback, 6454}, packet); }

    /// All replies so far.
    const std::vector<ByteVector>& Replies() {
        for (ByteVector reply(300); const std::size_t size = m_socket.Receive(reply);)
            m_replies.push_back(ToVector(std::span(reply).first(size)));
        return m_replies;
    }

    bool HasReplies(std::size_t count) {
        return Eventually([&] { return Replies().size() >= count; }, 5s);
    }

    /// Waits a while for replies that should not come.
    std::size_t Settle() {
        std::this_thread::sleep_for(300ms);
        return Replies().size();
    }

    /// Polls, and gives the answer of `count` replies.
    std::vector<ByteVector> Answer(std::size_t count) {
        const std::size_t before = Replies().size();
        Poll();
        if (!HasReplies(before + count))
            return {};
        return {Replies().begin() + static_cast<std::ptrdiff_t>(before), Replies().end()};
    }

private:
    Socket m_socket{Socket::Kinds::Datagram};
    std::vector<ByteVector> m_replies;
};

/// The replies that announce outputs of the program at 127.0.0.1, with no adapter of its own for a MAC address.
ByteVector Reply(std::uint16_t firstOutput, std::uint8_t bindIndex, const std::string& outputs) {
    ByteBuilder reply;
    reply.CString("Art-Net").Hex("0021 7f000001 3619 0000").U8(firstOutput >> 8).U8(firstOutput >> 4 & 0xF);
    reply.Hex("00ff").Fill(4).Text("Scenovant").Fill(9).Text("Lumaret Scenovant").Fill(47 + 64);
    reply.Hex(outputs).Fill(6).Hex("06 000000000000 7f000001").U8(bindIndex).Hex("08");
    return reply.Fill(26).Bytes();
}

struct InPrivateNetwork {
    InPrivateNetwork() { EnterPrivateNetwork(); }
};

/// The program's manager, in a network of its own before it opens its ports.
class Polls : private InPrivateNetwork, public testing::Test {
protected:
    /// Listens to universes as a project does. The provider takes them in soon after, and tells of them in its next
    /// tick, which the clock's next step brings.
    void Listen(Base::ListenedUniverses universes) { manager->SetListenedUniverses(&m_follower, std::move(universes)); }

    void Tick() {
        std::this_thread::sleep_for(100ms);
        clock.Step(100ms);
    }

    /// Waits until the provider's thread announces `count` replies in an answer.
    bool AnnouncesReplies(Poller& poller, std::size_t count) {
        return Eventually([&] {
            const std::size_t before = poller.Replies().size();
            poller.Poll();
            // A controller's share of answers lasts, as it polls every 2.5 s.
            clock.Step(2500ms);
            return poller.HasReplies(before + 1) && poller.Settle() - before == count;
        });
    }

    SteppedClock clock;
    std::unique_ptr<Base::Manager> manager = Base::Manager::Create();

private:
    struct Follower final : Base::Manager::Handler {};

    Follower m_follower;
};

/// Whether the program has read all that came to its port. The program's socket is one of the test's own descriptors,
/// and asking it is much cheaper than listing the sockets of a flood.
bool HasReadAllPolls() {
    static int program = -1;
    const auto isProgramPort = [](int descriptor) {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        int type = 0;
        socklen_t typeSize = sizeof type;
        return descriptor >= 0 && getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
               address.sin_family == AF_INET && ntohs(address.sin_port) == 6454 &&
               address.sin_addr.s_addr == htonl(INADDR_ANY) &&
               getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &typeSize) == 0 && type == SOCK_DGRAM;
    };
    if (!isProgramPort(program)) {
        program = -1;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            if (const int descriptor = std::stoi(entry.path().filename()); isProgramPort(descriptor)) {
                program = descriptor;
                break;
            }
        }
    }
    // The size of the next datagram that waits, and none is empty.
    int waiting = 0;
    return program >= 0 && ioctl(program, FIONREAD, &waiting) == 0 && waiting == 0;
}

TEST_F(Polls, AnAnswerAnnouncesTheListenedPortAddressesFourOfASubNetToAReply) {
    Poller controller(IPv4(127, 0, 0, 2));
    Poller other(IPv4(127, 0, 0, 3));

    // Without listened universes there is one reply, of no output, so that the program stands in a console's list.
    controller.Poll();
    ASSERT_TRUE(controller.HasReplies(1));
    EXPECT_EQ(controller.Replies()[0], Reply(0, 1, "0000 00000000 00000000 00000000 00000000 00000000"));

    // A project's universe 301 follows port-address 300; names of universes of other protocols, of no port-address, and
    // of one written otherwise stand for none.
    Listen({.Positions = {0, 1, 2, 3, 4, 20, 21, 299, 0x8000},
            .Names = {"ArtNet/300", "sACN/7", "ArtNet/32768", "ArtNet/021", "ArtNet/"}});
    ASSERT_TRUE(AnnouncesReplies(controller, 4));

    // Two senders of port-address 21 merge, and so a reply says.
    controller.Send(ArtDmx(21, 0, {1}));
    other.Send(ArtDmx(21, 0, {2}));
    const ByteVector merging = Reply(20, 3, "0002 80800000 00000000 00880000 00000000 14150000");
    std::vector<ByteVector> answer;
    ASSERT_TRUE(Eventually([&] {
        clock.Step(2500ms);
        answer = controller.Answer(4);
        return answer.size() == 4 && answer[2] == merging;
    }));
    EXPECT_EQ(answer[0], Reply(0, 1, "0004 80808080 00000000 00000000 00000000 00010203"));
    EXPECT_EQ(answer[1], Reply(4, 2, "0001 80000000 00000000 00000000 00000000 04000000"));
    EXPECT_EQ(answer[3], Reply(299, 4, "0002 80800000 00000000 00000000 00000000 2b2c0000"));

    // Once the other has been silent for ten seconds, the universe has one sender.
    clock.Step(10s);
    controller.Send(ArtDmx(21, 1, {1}));
    const ByteVector receiving = Reply(20, 3, "0002 80800000 00000000 00800000 00000000 14150000");
    EXPECT_TRUE(Eventually([&] {
        clock.Step(2500ms);
        answer = controller.Answer(4);
        return answer.size() == 4 && answer[2] == receiving;
    }));
}

TEST_F(Polls, AReplyGivesTheHardwareAddressOfTheAdapterThatThePollCameToAsItIsNow) {
    AddAdapter("stage", "10.1.0.1/16");
    ChangeNetwork("ip link set stage address 02:00:00:00:00:01");
    Socket controller(Socket::Kinds::Datagram);
    ASSERT_TRUE(controller.Bind({IPv4(10, 1, 0, 1), 0}));
    // The replies go to the poller's port and to Art-Net's, which is the program's own.
    const auto hardwareAddressOfAnAnswer = [&] {
        controller.SendTo({IPv4(10, 1, 0, 1), 6454}, ArtPoll());
        clock.Step(2500ms);
        ByteVector reply(300);
        std::size_t size = 0;
        std::ignore = Eventually([&] { return (size = controller.Receive(reply)) != 0; }, 5s);
        constexpr std::size_t HardwareAddressAt = 201;
        return size > HardwareAddressAt + 6 ? ToVector(std::span(reply).subspan(HardwareAddressAt, 6)) : ByteVector();
    };
    EXPECT_EQ(hardwareAddressOfAnAnswer(), Hex("02 00 00 00 00 01"));

    ChangeNetwork("ip link set stage address 02:00:00:00:00:02");
    EXPECT_TRUE(Eventually([&] { return hardwareAddressOfAnAnswer() == Hex("02 00 00 00 00 02"); }));
}

struct WithCapturedLog {
    CapturedLog Log;
};

class ManyPortAddresses : protected WithCapturedLog, public Polls {
protected:
    /// The lines that the log has or soon will have.
    std::vector<std::string> TakeLines() {
        std::vector<std::string> lines;
        EXPECT_TRUE(Eventually([&] {
            for (std::string& line : Log.Take()) {
                if (line.starts_with("Communication::Providers::ArtNetProvider"))
                    lines.push_back(std::move(line));
            }
            return !lines.empty();
        }));
        return lines;
    }
};

TEST_F(ManyPortAddresses, ThoseThatTheRepliesCannotCountAreLoggedOnceForEachChange) {
    Base::ListenedUniverses listened;
    for (std::uint32_t position = 0; position < 1030; ++position)
        listened.Positions.push_back(position);
    Listen(listened);
    EXPECT_THAT(TakeLines(), testing::ElementsAre(testing::EndsWith(
                                 " : Art-Net announces 1020 of the 1030 port-addresses listened to, as many as its "
                                 "replies can count, so a console that sends only to the nodes that announce one "
                                 "reaches none from port-address 1020 on")));

    // A name for a port-address that is listened to already changes nothing that the replies announce.
    listened.Names = {"ArtNet/5"};
    Listen(listened);
    listened.Positions.push_back(2000);
    Listen(listened);
    EXPECT_THAT(TakeLines(), testing::ElementsAre(testing::HasSubstr("1020 of the 1031 port-addresses")));
}

TEST_F(Polls, AnswersGoUnaskedToTheControllersThatAskedForChanges) {
    Poller asking(IPv4(127, 0, 0, 2));
    Poller other(IPv4(127, 0, 0, 3));
    Listen({.Positions = {0}});
    ASSERT_TRUE(AnnouncesReplies(asking, 1));
    std::size_t asked = asking.Settle();
    asking.Poll(SendChanges);
    other.Poll();
    ASSERT_TRUE(asking.HasReplies(asked + 1));
    ASSERT_TRUE(other.HasReplies(1));

    // A project that adds universe 301, and then closes.
    asked = asking.Settle();
    Listen({.Positions = {0, 300}});
    Tick();
    ASSERT_TRUE(asking.HasReplies(asked + 2));
    EXPECT_EQ(asking.Replies()[asked + 1], Reply(300, 2, "0001 80000000 00000000 00000000 00000000 2c000000"));
    Listen({});
    Tick();
    ASSERT_TRUE(asking.HasReplies(asked + 3));
    EXPECT_EQ(asking.Replies()[asked + 2].at(173), 0);
    EXPECT_EQ(other.Settle(), 1u);

    // What changes back and forth within a tick is told once, and what comes back to where it was not at all.
    asked = asking.Settle();
    Listen({.Positions = {5}});
    Listen({});
    Tick();
    EXPECT_EQ(asking.Settle(), asked);
}

TEST_F(Polls, ForgedAddressesThatAskForChangesHaveTheirUnaskedRepliesWithinTheBudget) {
    Listen({.Positions = {0, 16, 32, 48}});
    Poller console(IPv4(127, 0, 1, 1));
    ASSERT_TRUE(AnnouncesReplies(console, 4));
    console.Send(ArtDmx(0, 0, {1}));
    ASSERT_TRUE(Eventually([&] { return manager->GetUniverseEntries().size() == 1; }));

    // A flood of addresses that ask for changes is answered over a few seconds of the budget, in batches that the
    // system's buffer holds.
    std::vector<std::unique_ptr<Poller>> forged;
    for (int index = 0; index < 1000; ++index) {
        forged.push_back(std::make_unique<Poller>(IPv4(127, 0, 2 + index / 200, 1 + index % 200)));
        forged.back()->Poll(SendChanges);
        if (index % 100 == 99) {
            // The clock waits until the provider has read the polls, which a slow build reads after a later step.
            ASSERT_TRUE(Eventually(HasReadAllPolls)) << index;
            clock.Step(500ms);
        }
    }
    const auto reflected = [&] {
        std::size_t replies = 0;
        for (const auto& poller : forged)
            replies += poller->Replies().size();
        return replies;
    };
    // What the budget let out comes in full, as the provider may still be sending when the last step has been read.
    std::size_t answered = 0;
    ASSERT_TRUE(Eventually([&] {
        const std::size_t before = reflected();
        std::this_thread::sleep_for(300ms);
        answered = reflected();
        return answered == before && answered > 2000u;
    })) << answered;

    // A change goes to them as the budget lets it, and a console that polls then goes before them.
    const std::size_t before = console.Settle();
    Listen({.Positions = {0, 16, 32, 64}});
    Tick();
    console.Poll();
    Tick();
    EXPECT_TRUE(console.HasReplies(before + 4));
    std::this_thread::sleep_for(300ms);
    EXPECT_LE(reflected() - answered, 1100u);
}

TEST_F(Polls, AFloodFromOneAddressGetsItsShareOfAnswers) {
    Listen({.Positions = {0}});
    Poller controller(IPv4(127, 0, 1, 1));
    Poller flood(IPv4(127, 0, 2, 1));

    // Three answers at once, and then one every 2 s for all the polls that wait; meanwhile the controller polls every
    // 2 s and has each answer at once. The share counts from when the provider reads the flood's first poll, which may
    // come after the controller's answer, so each second that is due an answer of the flood has it before the clock
    // moves on.
    for (int second = 0; second < 6; ++second) {
        if (second % 2 == 0)
            controller.Poll();
        for (int poll = 0; poll < 25; ++poll)
            flood.Poll();
        ASSERT_TRUE(controller.HasReplies(second / 2 + 1)) << second;
        if (second % 2 == 0) {
            ASSERT_TRUE(flood.HasReplies(second == 0 ? 3 : 3 + second / 2)) << second;
        }
        clock.Step(1s);
    }
    EXPECT_TRUE(flood.HasReplies(3 + 3));
    EXPECT_EQ(controller.Settle(), 3u);
    EXPECT_EQ(flood.Settle(), 3u + 3);
}

struct FloodCase {
    int Addresses;
    int PollsPerTenSeconds; ///< Of each address, at times of its own.
    std::uint32_t Outputs;
    bool HasNewcomer; ///< A controller comes during the flood.
};

class ForgedFlood : public Polls, public testing::WithParamInterface<FloodCase> {};

TEST_P(ForgedFlood, CostsNoControllerItsAnswerAndReflectsABoundedRate) {
    const FloodCase flood = GetParam();
    Base::ListenedUniverses listened;
    for (std::uint32_t position = 0; position < flood.Outputs; ++position)
        listened.Positions.push_back(position);
    Listen(listened);
    const std::size_t replies = (flood.Outputs + 3) / 4;

    // The controllers were answered before the flood; one of them sends levels.
    Poller controller(IPv4(127, 0, 1, 1));
    Poller console(IPv4(127, 0, 1, 2));
    Poller newcomer(IPv4(127, 0, 1, 3));
    ASSERT_TRUE(AnnouncesReplies(controller, replies));
    console.Send(ArtDmx(0, 0, {1}));
    ASSERT_TRUE(Eventually([&] { return manager->GetUniverseEntries().size() == 1; }));
    ASSERT_EQ(console.Answer(replies).size(), replies);
    std::vector<std::unique_ptr<Poller>> forged;
    for (int index = 0; index < flood.Addresses; ++index)
        forged.push_back(std::make_unique<Poller>(IPv4(127, 0, 2 + index / 200, 1 + index % 200)));

    // In steps of half a second, the flood polls and then the controllers poll every 2.5 s, each answered in time.
    constexpr int Steps = 30;
    constexpr int NewcomerStep = 10;
    const std::size_t answered = controller.Settle();
    const std::size_t consoleAnswered = console.Settle();
    std::size_t polls = 0;
    std::size_t newcomerPolls = 0;
    // The polls of one address in the steps before `step`.
    const auto pollsBefore = [&](int index, int step) { return (step * flood.PollsPerTenSeconds + index % 20) / 20; };
    for (int step = 0; step < Steps; ++step) {
        // A provider that reads a flood more slowly than it comes would take its polls, and the controllers' that
        // follow, at a later step, when the budget has gone to them; so the clock waits until it has read them, and
        // the flood waits for it now and then, as the system holds only so many polls that wait to be read.
        for (int index = 0; index < flood.Addresses; ++index) {
            for (int poll = pollsBefore(index, step); poll < pollsBefore(index, step + 1); ++poll)
                forged[static_cast<std::size_t>(index)]->Poll();
            if (index % 250 == 249) {
                ASSERT_TRUE(Eventually(HasReadAllPolls)) << step;
            }
        }
        if (step % 5 == 0) {
            ASSERT_TRUE(controller.HasReplies(answered + replies * polls)) << step;
            ASSERT_TRUE(console.HasReplies(consoleAnswered + replies * polls)) << step;
            ASSERT_TRUE(newcomer.HasReplies(replies * newcomerPolls)) << step;
            controller.Poll();
            console.Poll();
            ++polls;
            if (flood.HasNewcomer && step >= NewcomerStep) {
                newcomer.Poll();
                ++newcomerPolls;
            }
        }
        ASSERT_TRUE(Eventually(HasReadAllPolls)) << step;
        clock.Step(500ms);
    }
    EXPECT_TRUE(controller.HasReplies(answered + replies * polls));
    EXPECT_TRUE(console.HasReplies(consoleAnswered + replies * polls));
    EXPECT_TRUE(newcomer.HasReplies(replies * newcomerPolls));

    // The flood has what a second's budget sends at once and what the budget gives in each second.
    std::this_thread::sleep_for(300ms);
    std::size_t reflected = 0;
    for (const auto& poller : forged)
        reflected += poller->Replies().size();
    EXPECT_LE(reflected, 1000 * (1 + Steps / 2)) << reflected;
}

// Floods of addresses that each poll faster than a controller, some of more addresses than the provider remembers, and
// one of addresses that each keep to a controller's pace and began after the controllers.
INSTANTIATE_TEST_SUITE_P(Polls, ForgedFlood,
                         testing::Values(FloodCase{60, 50, 1, true}, FloodCase{80, 10, 1, true},
                                         FloodCase{80, 10, 1020, true}, FloodCase{600, 10, 16, true},
                                         FloodCase{2000, 10, 16, true}, FloodCase{1000, 4, 64, false}));

} // namespace
} // namespace Communication::Providers
