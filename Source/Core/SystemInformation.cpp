/*
 * Derives a repeatable 32-bit number from the machine id by hashing it with SHA-1.
 */
#include "Core/SystemInformation.h"

#include "Core/Cryptography/Sha1.h"
#include "Platform/System/Machine.h"

#include <vector>

namespace Core {

std::uint32_t GetSystemVolumeSerialNumber() {
    const std::optional<std::string> id = Platform::GetMachineId();
    if (!id)
        return 0;
    const Cryptography::Sha1Digest digest = Cryptography::Sha1(std::vector<std::uint8_t>(id->begin(), id->end()));
    // The lowest byte comes first: 01 02 03 04 gives 0x04030201.
    return digest[0] | digest[1] << 8 | digest[2] << 16 | std::uint32_t{digest[3]} << 24;
}

} // namespace Core
