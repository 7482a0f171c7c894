/*
 * Feeds hand-built sACN and Art-Net packets to the providers, with no network and with a clock
 * that moves only when told to. Tables of steps describe how sources take over, merge, expire and
 * repeat themselves; Play runs each table against a fresh manager and provider and compares what a
 * LevelWatcher sees after each step. The Packets fixture covers single datagrams: damaged ones
 * must leave a reason in the log and no universe, and floods must stop at fixed limits.
 */
#include "Communication/Providers/ArtNetProvider.h"
#include "Communication/Providers/SacnProvider.h"

#include "Tests/Communication/Providers/LevelWatcher.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/Network/DmxPackets.h"
#include "Tests/Support/SteppedClock.h"

#include <gmock/gmock.h>

namespace Communication::Providers {
namespace {

using namespace std::chrono_literals;
using namespace Tests;
using testing::ElementsAre;
using testing::HasSubstr;

// Levels left out of Expected are 0, so {Live, {5}} means 5, 0, 0.
struct Step {
    std::chrono::milliseconds After;
    std::uint32_t Sender;
    ByteVector Packet; ///< None when only time passes.
    LevelWatcher::State Expected;
};

struct Sequence {
    const char* Name;
    std::vector<Step> Steps;
};

constexpr bool Live = true;
constexpr bool Gone = false;

// Plays one table. The order within a step matters: time passes, sources that are overdue expire,
// and only then is the packet received, so it meets the state that the pause has left.
template <typename Protocol>
void Play(const Sequence& sequence) {
    SteppedClock clock;
    const auto manager = Base::Manager::CreateWithoutProviders();
    Protocol provider(*manager);
    manager->SetProviderFilter(&provider);
    LevelWatcher watcher(*manager, 0);

    for (const Step& step : sequence.Steps) {
        SCOPED_TRACE(testing::Message() << sequence.Name << ", step " << &step - sequence.Steps.data());
        clock.Step(step.After);
        provider.ExpireSources();
        if (!step.Packet.empty())
            provider.Receive({step.Sender, 0}, step.Packet);
        const auto state = watcher.Look();
        EXPECT_EQ(state.IsLive, step.Expected.IsLive);
        EXPECT_EQ(state.Primary, step.Expected.Primary);
        EXPECT_EQ(state.Secondary, step.Expected.Secondary);
    }
}

// Addresses universe 1, which is the position 0 that the watcher follows.
ByteVector Sacn(std::uint8_t source, std::uint8_t priority, std::uint8_t sequence, ByteVector levels,
                std::uint8_t options = 0, std::uint8_t startCode = 0) {
    return SacnPacket{source, 1, priority, sequence, options, startCode, std::move(levels)}.Bytes();
}

// In the first table source 2 takes over by priority 101 and is last heard at 0 ms. At 2499 ms its
// 5 still holds; at 2500 ms it expires and source 1, heard at 2000 ms, returns with 150. In the
// merge the higher level of each channel wins: {10, 200, 30} and {50, 20} give {50, 200, 30}. A
// terminating packet removes its source, and its own 255 is not taken.
TEST(Sacn, FollowsItsSources) {
    // Sequence numbers are compared as a signed byte difference from the last one accepted. From
    // 254 to 2 is +4 and passes; after 2, 255 is -3, 2 is 0 and 239 is -19, which are refused,
    // while 238 is -20 and is taken as a new start. Preview levels go to the secondary side, and a
    // running preview alone keeps the universe alive.
    const std::vector<Sequence> sequences{
        {"take-over and fall-back",
         {{0ms, 1, Sacn(1, 100, 1, {200, 200}), {Live, {200, 200}}},
          {0ms, 1, Sacn(2, 101, 1, {5}), {Live, {5}}},
          {2000ms, 1, Sacn(1, 100, 2, {150}), {Live, {5}}},
          {499ms, 1, {}, {Live, {5}}},
          {1ms, 1, {}, {Live, {150}}},
          {2000ms, 1, {}, {Gone, {150}}},
          {0ms, 1, Sacn(1, 0, 2, {9}), {Live, {9}}}}},
        {"merge and termination",
         {{0ms, 1, Sacn(1, 100, 1, {10, 200, 30}), {Live, {10, 200, 30}}},
          {0ms, 1, Sacn(2, 100, 1, {50, 20}), {Live, {50, 200, 30}}},
          {0ms, 1, Sacn(1, 100, 2, {255}, SacnPacket::Terminated), {Live, {50, 20}}},
          {0ms, 1, Sacn(2, 100, 2, {255}, SacnPacket::Terminated), {Gone, {50, 20}}},
          {0ms, 1, Sacn(2, 100, 3, {255}, SacnPacket::Terminated), {Gone, {50, 20}}}}},
        {"sequence",
         {{0ms, 1, Sacn(1, 100, 254, {1}), {Live, {1}}},
          {0ms, 1, Sacn(1, 100, 2, {2}), {Live, {2}}},
          {0ms, 1, Sacn(1, 100, 255, {3}), {Live, {2}}},
          {0ms, 1, Sacn(1, 100, 2, {4}), {Live, {2}}},
          {0ms, 1, Sacn(1, 100, 239, {5}), {Live, {2}}},
          {0ms, 1, Sacn(1, 100, 238, {6}), {Live, {6}}}}},
        {"preview and other start codes",
         {{0ms, 1, Sacn(1, 100, 1, {9}, 0, 0xDD), {Gone}},
          {0ms, 1, Sacn(1, 100, 2, {1}), {Live, {1}}},
          {0ms, 1, Sacn(1, 100, 3, {9}, 0, 0xDD), {Live, {1}}},
          {2000ms, 1, Sacn(2, 200, 1, {77}, SacnPacket::Preview), {Live, {1}, {77}}},
          {1000ms, 1, {}, {Live, {1}, {77}}},
          {1500ms, 1, {}, {Gone, {1}, {77}}}}},
        {"a preview alone leaves the live levels as they were",
         {{0ms, 1, Sacn(1, 100, 1, {50}), {Live, {50}}},
          {2500ms, 1, {}, {Gone, {50}}},
          {0ms, 1, Sacn(2, 100, 1, {77}, SacnPacket::Preview), {Live, {50}, {77}}},
          {0ms, 1, Sacn(1, 100, 1, {0}), {Live, {0}, {77}}}}},
    };
    std::ranges::for_each(sequences, Play<SacnProvider>);
}

TEST(ArtNet, FollowsItsSenders) {
    // The low byte of the length is at 17 and the levels begin at 18. The first packet claims 2 of
    // its 4 levels and is read up to there; the second is cut to 20 bytes, holds 2 of the 4 it
    // claims, and is dropped.
    ByteVector padded = ArtDmx(0, 0, {1, 2, 3, 4});
    padded.at(17) = 2;
    ByteVector cut = ArtDmx(0, 0, {7, 8, 9, 10});
    cut.resize(20);
    // Only two senders are merged at a time. Sender 3 is ignored at 9999 ms, but at 10000 ms
    // sender 1 has been silent for 10 s and makes room. Sequence number 0 is accepted whatever
    // came before it.
    const std::vector<Sequence> sequences{
        {"two merge and a third waits",
         {{0ms, 1, ArtDmx(0, 0, {10, 200}), {Live, {10, 200}}},
          {5000ms, 2, ArtDmx(0, 0, {50, 20}), {Live, {50, 200}}},
          {4999ms, 3, ArtDmx(0, 0, {0, 0, 99}), {Live, {50, 200}}},
          {1ms, 0, {}, {Live, {50, 20}}},
          {0ms, 3, ArtDmx(0, 0, {0, 0, 99}), {Live, {50, 20, 99}}},
          {10000ms, 0, {}, {Gone, {50, 20, 99}}}}},
        {"sequence",
         {{0ms, 1, ArtDmx(0, 254, {1, 0}), {Live, {1}}},
          {0ms, 1, ArtDmx(0, 2, {2, 0}), {Live, {2}}},
          {0ms, 1, ArtDmx(0, 255, {3, 0}), {Live, {2}}},
          {0ms, 1, ArtDmx(0, 0, {4, 0}), {Live, {4}}}}},
        {"a length short of the datagram, and a datagram short of its length",
         {{0ms, 1, padded, {Live, {1, 2}}}, {0ms, 1, cut, {Live, {1, 2}}}}},
    };
    std::ranges::for_each(sequences, Play<ArtNetProvider>);
}

class Packets : public testing::Test {
protected:
    void ExpectDropped(NetworkProvider& provider, const ByteVector& packet, const std::string& reason) {
        // Empties the log first, so that the single line expected below comes from this packet.
        m_log.Take();
        provider.Receive({1, 0}, packet);
        EXPECT_THAT(m_log.Take(), ElementsAre(HasSubstr(reason)));
        EXPECT_TRUE(m_manager->GetUniverseEntries().empty()) << reason;
    }

    // Works on its own copy, so that one good packet can be damaged again and again.
    static ByteVector With(ByteVector packet, std::size_t offset, std::uint8_t byte) {
        packet.at(offset) = byte;
        return packet;
    }

    // The manager is declared before the providers that refer to it, so it is destroyed after
    // them.
    CapturedLog m_log;
    const std::unique_ptr<Base::Manager> m_manager = Base::Manager::CreateWithoutProviders();
    ArtNetProvider m_artNet{*m_manager};
    SacnProvider m_sacn{*m_manager};
};

TEST_F(Packets, ThatAreMalformedAreDroppedWithAReason) {
    struct Damage {
        std::size_t Offset;
        std::uint8_t Byte;
        const char* Reason;
    };
    const ByteVector artNet = ArtDmx(0, 1, {1, 2});
    // One byte is changed at a time. A 2 at offset 16, the high byte of the length, makes 2 levels
    // into 2 * 256 + 2 = 514, more than the 512 allowed.
    for (const auto [offset, byte, reason] :
         {Damage{7, '!', "signature"}, {11, 13, "version"}, {15, 128, "net"}, {16, 2, "512"}, {17, 0, "length"}})
        ExpectDropped(m_artNet, With(artNet, offset, byte), reason);
    // With its low byte cleared the length reads 512, which is allowed by itself; the packet is
    // refused for the levels it really carries.
    ExpectDropped(m_artNet, With(ArtDmx(0, 1, ByteVector(513)), 17, 0), "512");
    for (std::size_t size = 0; size < artNet.size(); ++size)
        ExpectDropped(m_artNet, ToVector(std::span(artNet).first(size)), "ends");

    const ByteVector sacn = Sacn(1, 100, 1, {1, 2});
    // Universe 1 with a high byte of 1 becomes 257, out of range. Two levels and the start code
    // make a count of 3, so both 0 and 4 are wrong.
    for (const auto [offset, byte, reason] : {Damage{4, 'a', "preamble"},
                                              {17, 0, "root layer"},
                                              {21, 3, "root vector"},
                                              {38, 0, "framing"},
                                              {43, 1, "framing"},
                                              {108, 201, "priority"},
                                              {114, 0, "reserved"},
                                              {113, 1, "range"},
                                              {116, 0, "DMP"},
                                              {118, 0, "DMP"},
                                              {124, 0, "count"},
                                              {124, 4, "count"}})
        ExpectDropped(m_sacn, With(sacn, offset, byte), reason);
    ExpectDropped(m_sacn, Sacn(1, 100, 1, ByteVector(513)), "512");
    for (std::size_t size = 0; size < sacn.size(); ++size)
        ExpectDropped(m_sacn, ToVector(std::span(sacn).first(size)), "dropped");
}

TEST_F(Packets, NameTheirUniversesAndSortThemByNumber) {
    // The larger number comes first, and as text "100" would sort before "9", so only sorting by
    // number gives the order expected below.
    for (const std::uint16_t number : {100, 9}) {
        m_sacn.Receive({}, SacnPacket{.Universe = number}.Bytes());
        m_artNet.Receive({}, ArtDmx(number, 0, {0, 0}));
    }
    m_artNet.Receive({}, ArtDmx(0x0A12, 0, {0, 0}));

    const auto entries = m_manager->GetUniverseEntries();
    std::vector<String> names;
    std::ranges::transform(entries, std::back_inserter(names), &Base::Universe::Entry::Name);
    ASSERT_THAT(names, ElementsAre("ArtNet/9", "ArtNet/100", "ArtNet/2578", "sACN/9", "sACN/100"));
    // 0x0A12 is net 0x0A = 10, sub-net 1 and universe 2, or 2578 in all; the input number counts
    // from 1.
    EXPECT_EQ(entries[2].DisplayText, "ArtNet Universe 2, Sub-Net 1, Net 10 (Input 2579)");
}

TEST_F(Packets, InAFloodFillOnlyBoundedTables) {
    for (std::uint16_t universe = 0; universe < 2000; ++universe)
        m_artNet.Receive({}, ArtDmx(universe, 0, {0, 0}));
    EXPECT_EQ(m_manager->GetUniverseEntries().size(), SourceTable::MaximumUniverses);

    // Drops what the Art-Net flood logged, so that only the sACN sources are judged.
    m_log.Take();
    for (std::uint8_t source = 0; source < 17; ++source)
        m_sacn.Receive({}, Sacn(source, 100, 0, {}));
    EXPECT_THAT(m_log.Take(), ElementsAre(HasSubstr("too many sources")));
}

} // namespace
} // namespace Communication::Providers
