/*
 * Keeps the table that pairs each target's name with its entry, and the check by which entries end
 * the process on a broken result.
 */
#include "Fuzz/Entries/Entries.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace Fuzz {
namespace {

// The count must match the list: a shorter list would leave null names, which FindTarget cannot
// compare.
constexpr std::array<Target, 10> Targets{{
    {"ProjectStream", ReadProjectStream},
    {"BuiltInProject", ReadBuiltInProject},
    {"ProjectTree", ReadProjectTree},
    {"Picture", ReadPicture},
    {"ObjModel", ReadObjModel},
    {"Expression", ReadExpression},
    {"PhraseFile", ReadPhraseFile},
    {"LaserBlob", ReadLaserBlob},
    {"ArtNet", ReceiveArtNet},
    {"Sacn", ReceiveSacn},
}};

} // namespace

std::span<const Target> GetTargets() {
    return Targets;
}

// The result points into the static table, so it stays valid.
const Target* FindTarget(std::string_view name) {
    const auto found = std::ranges::find(Targets, name, &Target::Name);
    return found == Targets.end() ? nullptr : &*found;
}

void Require(bool holds, const char* broken) {
    if (holds)
        return;
    // The argument completes the sentence, as in "a negative size".
    std::fprintf(stderr, "The reader gave %s.\n", broken);
    std::abort();
}

} // namespace Fuzz
