#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace Core::Cryptography {

using Sha1State = std::array<std::uint32_t, 5>;
using Sha1Digest = std::array<std::uint8_t, 20>;

/// The compression function of FIPS 180.
void Sha1ProcessBlock(Sha1State& state, std::span<const std::uint8_t, 64> block);

/// The digest of a whole message. It serves to name things, not to protect them.
Sha1Digest Sha1(std::span<const std::uint8_t> message);

} // namespace Core::Cryptography
