/*
 * Holds a photometric grid of samples over horizontal and vertical angles, and answers questions
 * about it. The constructor takes over the arrays and hashes their contents. `Sample` interpolates
 * between grid points, while `GetAngleAtFraction` finds how wide the light is at a share of its
 * peak. Both first check that the samples fill the grid, since a file may hold too few. The block
 * tree and the stream each have a reader and a writer that must agree with each other.
 */
#include "Model/Base/Lighting/Optics/IesData.h"

#include "Core/IO/BlockTree.h"
#include "Core/IO/StreamReader.h"
#include "Core/IO/StreamWriter.h"
#include "Core/Log.h"
#include "Core/Types/Hash.h"

#include <algorithm>
#include <optional>
#include <span>

namespace Model::Base {

namespace {

constexpr std::uint32_t IesHashSeed = 0x5E81C8ED;

/// The two neighbouring angles of a grid, and how far an angle lies from the first to the second.
struct AngleBracket {
    std::size_t Low;
    std::size_t High;
    double Share;
};

// The angles have to be ascending. With 0, 10 and 30, an angle of 15 gives indices 1 and 2 and a
// share of 0.25. An angle outside the grid, or an empty grid, gives nothing.
std::optional<AngleBracket> FindBracket(std::span<const float> angles, double angle) {
    for (std::size_t index = 0; index < angles.size(); ++index) {
        const double low = angles[index];
        // An exact hit needs no neighbour, so the last angle of the grid is found too.
        if (low == angle)
            return AngleBracket{index, index, 0};
        if (index + 1 < angles.size() && low < angle && angle < angles[index + 1])
            return AngleBracket{index, index + 1, (angle - low) / (angles[index + 1] - low)};
    }
    return std::nullopt;
}

float GetPeak(std::span<const float> samples) {
    // Starting from 0 makes the peak of an empty or wholly negative row 0.
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, sample);
    return peak;
}

} // namespace

IesData::IesData(std::int32_t photometricType, std::vector<float> verticalAngles, std::vector<float> horizontalAngles,
                 std::vector<float> samples)
    : PhotometricType(photometricType),
      VerticalAngles(std::move(verticalAngles)),
      HorizontalAngles(std::move(horizontalAngles)),
      Samples(std::move(samples)),
      m_hash(IesHashSeed) {
    // The hash reads the members, because the parameters have been moved from. It depends on the
    // order of the arrays, so changing that order changes the hash of the same data.
    Core::Types::SuperFastHashAccumulate(m_hash, PhotometricType);
    for (const std::vector<float>* values : {&HorizontalAngles, &VerticalAngles, &Samples})
        Core::Types::SuperFastHashAccumulate(m_hash, values->data(), values->size() * sizeof(float));
}

bool IesData::IsGridFilled() const {
    // Surplus samples are allowed: 3 horizontal and 5 vertical angles need at least 15.
    return Samples.size() >= HorizontalAngles.size() * VerticalAngles.size();
}

float IesData::GetMaxSample() const {
    return GetPeak(Samples);
}

float IesData::Sample(double horizontalAngle, double verticalAngle) const {
    const auto plane = FindBracket(HorizontalAngles, horizontalAngle);
    const auto ring = FindBracket(VerticalAngles, verticalAngle);
    // Angles are neither wrapped nor mirrored, so a grid that ends at 90 degrees gives 0 beyond
    // it.
    if (!plane || !ring || !IsGridFilled())
        return 0;

    const auto at = [this](std::size_t row, std::size_t column) -> double {
        // Each horizontal angle has a row of samples, one for each vertical angle.
        return Samples[row * VerticalAngles.size() + column];
    };
    // The four weights add up to 1. With shares of 0.25 for the plane and 0.5 for the ring, the
    // low plane's samples count 0.375 each and the high plane's 0.125 each.
    return static_cast<float>(at(plane->High, ring->Low) * plane->Share * (1 - ring->Share) +
                              at(plane->Low, ring->Low) * (1 - plane->Share) * (1 - ring->Share) +
                              at(plane->Low, ring->High) * (1 - plane->Share) * ring->Share +
                              at(plane->High, ring->High) * plane->Share * ring->Share);
}

float IesData::GetAngleAtFraction(float fraction) const {
    // A grid that is not filled counts as having no planes, which keeps `subspan` within the
    // samples.
    const std::size_t planes = IsGridFilled() ? HorizontalAngles.size() : 0;
    float sum = 0;
    std::size_t counted = 0;
    for (std::size_t plane = 0; plane < planes; ++plane) {
        const auto row = std::span(Samples).subspan(plane * VerticalAngles.size(), VerticalAngles.size());
        const float threshold = GetPeak(row) * fraction;
        const auto dimmer = std::ranges::find_if(row, [&](float sample) { return sample < threshold; });
        // A plane that never falls below its threshold is left out of the mean. A dark plane is
        // one, as its threshold is 0.
        if (dimmer == row.end())
            continue;
        const auto index = static_cast<std::size_t>(dimmer - row.begin());
        // The sum of the two angles around the drop is twice their midpoint. With angles 0, 10, 20
        // and samples 100, 80, 40, a fraction of 0.5 gives a threshold of 50 and adds 10 + 20 =
        // 30. If the first sample is already below, its angle counts twice.
        sum += VerticalAngles[index > 0 ? index - 1 : 0] + VerticalAngles[index];
        ++counted;
    }
    if (counted > 0)
        return sum / static_cast<float>(counted);
    // Reached if no plane showed a drop; the last vertical angle then stands for the result.
    return VerticalAngles.empty() ? 0 : VerticalAngles.back();
}

Ref<IesData> IesData::ReadBlockTree(StreamingContext& context, const BlockTree& element) {
    std::int32_t type = 0;
    std::vector<float> vertical, horizontal, samples;
    // The first array or value that cannot be read ends the chain, and no object is made from the
    // rest.
    if (element.Get(context, "PhotometricType", type) && element.GetArray("VerticalAngles", vertical) &&
        element.GetArray("HorizontalAngles", horizontal) && element.GetArray("Samples", samples))
        return MakeRef<IesData>(type, std::move(vertical), std::move(horizontal), std::move(samples));

    Log::Error("The photometric data {0} are incomplete", element.Name());
    context.SetError();
    return nullptr;
}

void IesData::WriteBlockTree(StreamingContext& context, BlockTree& parent, const String& name) const {
    BlockTree& element = parent.AddChild(name);
    element.Put(context, "PhotometricType", PhotometricType);
    element.PutArray(context, "VerticalAngles", VerticalAngles);
    element.PutArray(context, "HorizontalAngles", HorizontalAngles);
    element.PutArray(context, "Samples", Samples);
}

Ref<IesData> IesData::ReadStream(StreamingContext& context, StreamReader& reader) {
    if (context.Failed(reader))
        return nullptr;
    // Separate statements fix the order of reading, which arguments of one call would not. It has
    // to match `WriteStream`.
    const auto type = reader.Read<std::int32_t>();
    auto vertical = reader.ReadBlock<float>();
    auto horizontal = reader.ReadBlock<float>();
    auto samples = reader.ReadBlock<float>();
    // Checked again before the object is made, so that values from a failed read are dropped.
    if (context.Failed(reader))
        return nullptr;
    return MakeRef<IesData>(type, std::move(vertical), std::move(horizontal), std::move(samples));
}

void IesData::WriteStream(StreamingContext&, StreamWriter& writer) const {
    writer.Write(PhotometricType);
    writer.WriteBlock(VerticalAngles);
    writer.WriteBlock(HorizontalAngles);
    writer.WriteBlock(Samples);
}

} // namespace Model::Base
