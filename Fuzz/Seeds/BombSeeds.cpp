#include "Fuzz/Seeds/SeedFolder.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Tests/Support/ZlibBombs.h"

namespace Fuzz {
namespace {

using Tests::ByteBuilder;

constexpr std::uint32_t Gigabytes = 0x80000000;

/// No levels, then the packed stream of a built-in project of the newest version, with `body` as its packed body.
Tests::ByteVector BuiltInProject(Core::IO::ByteSpan body) {
    const auto version = static_cast<std::uint32_t>(Model::Base::ProjectSerializationContext::LatestVersion);
    const auto stream = ByteBuilder().U8(0).U32(version).String("").U8(0).Raw(body);
    return ByteBuilder().U8(0).Raw(Tests::Pack(stream)).Bytes();
}

/// The first settings of a project with no texts and a logo of its own, up to the logo's file.
ByteBuilder LogoHead() {
    return ByteBuilder()
        .NullString()
        .NullString()
        .NullString()
        .NullString()
        .U8(1)
        .U8(0)
        .U32(1)
        .Uuid("5b0e1c3a-7d2f-4e8a-9c61-0f4d2b7a8e13")
        .U8(0);
}

} // namespace

void WriteBombSeeds(SeedFolder& folder) {
    // Project names of 2 GiB, in 5 KB, and of 256 MiB.
    const auto name = ByteBuilder().U32(Gigabytes + 1);
    folder.Add("BuiltInProject", "TextBomb", BuiltInProject(Tests::PackWithFiller(name, 'A', Gigabytes)));
    constexpr std::uint32_t ShorterText = 256 << 20;
    const auto shorterName = ByteBuilder().U32(ShorterText + 1);
    folder.Add("BuiltInProject", "ShorterTextBomb",
               BuiltInProject(Tests::PackWithFiller(shorterName, 'A', ShorterText)));

    // A logo whose PNG has 16384 x 16384 pixels, in a few hundred bytes. The stream ends behind it.
    const auto logo = LogoHead().Block(Tests::BlankPng(16384, 16384));
    folder.Add("BuiltInProject", "PictureBomb", BuiltInProject(Tests::Pack(logo)));

    // A logo whose file says 2 GiB, all of them there: a block that only the ratio of the stream refuses.
    const auto file = LogoHead().U32(Gigabytes);
    folder.Add("BuiltInProject", "BlockBomb", BuiltInProject(Tests::PackWithFiller(file, 0, Gigabytes)));
}

} // namespace Fuzz
