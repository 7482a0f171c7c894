#pragma once

#include "Core/Vocabulary.h"

#include <cstdint>
#include <vector>

namespace Model::Base {

/// The measured spread of an optics' light: the grid of an IES LM-63 file. Angles are in degrees and intensities in
/// candela. It never changes, so any thread may read it.
class IesData final : public Core::ReferenceCounted {
public:
    IesData(std::int32_t photometricType, std::vector<float> verticalAngles, std::vector<float> horizontalAngles,
            std::vector<float> samples);

    const std::int32_t PhotometricType;        ///< Kept for the files. Every grid is sampled alike.
    const std::vector<float> VerticalAngles;   ///< From the beam's axis, ascending.
    const std::vector<float> HorizontalAngles; ///< About the beam's axis, ascending.
    const std::vector<float> Samples;          ///< For each horizontal angle, a row over the vertical angles.

    /// Equal for equal data.
    std::uint32_t GetHash() const { return m_hash; }

    /// Never below 0.
    float GetMaxSample() const;

    /// Bilinear, and 0 outside the grid. Nothing wraps or mirrors.
    float Sample(double horizontalAngle, double verticalAngle) const;

    /// The full cone angle at which the intensity falls below `fraction` of its plane's peak, as a mean of the planes.
    /// When it does so in none, this is the last vertical angle.
    float GetAngleAtFraction(float fraction) const;

    /// Both give null after an error. The element may have any name.
    static Ref<IesData> ReadBlockTree(StreamingContext& context, const BlockTree& element);
    static Ref<IesData> ReadStream(StreamingContext& context, StreamReader& reader);

    void WriteBlockTree(StreamingContext& context, BlockTree& parent, const String& name) const;
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;

private:
    bool IsGridFilled() const;

    std::uint32_t m_hash;
};

} // namespace Model::Base
