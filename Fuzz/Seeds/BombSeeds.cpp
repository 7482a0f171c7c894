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

} // namespace

void WriteBombSeeds(SeedFolder& folder) {
    // A project name of 2 GiB, in 5 KB.
    const auto name = ByteBuilder().U32(Gigabytes + 1);
    folder.Add("BuiltInProject", "TextBomb", BuiltInProject(Tests::PackWithFiller(name, 'A', Gigabytes)));

    // A logo whose PNG has 16384 x 16384 pixels, in a few hundred bytes. The stream ends behind it.
    const auto logo = ByteBuilder()
                          .NullString()
                          .NullString()
                          .NullString()
                          .NullString()
                          .U8(1)
                          .U8(0)
                          .U32(1)
                          .Uuid("5b0e1c3a-7d2f-4e8a-9c61-0f4d2b7a8e13")
                          .U8(0)
                          .Block(Tests::BlankPng(16384, 16384));
    folder.Add("BuiltInProject", "PictureBomb", BuiltInProject(Tests::Pack(logo)));
}

} // namespace Fuzz
