#pragma once

#include "Core/Vocabulary.h"
#include "Model/Base/Lighting/Optics/ApertureTypes.h"

#include <array>

namespace Model::Base {

class IesData;

/// How bright a beam is at each point of a plane across it. It never changes once it has been handed out, so any thread
/// may read it. Angles are full cone angles in degrees.
class PhotometricDataImage final : public Core::ReferenceCounted {
public:
    static constexpr std::int32_t Size = 128;

    /// How measured light is taken down to nothing towards the image's rim.
    enum class Fades : std::int32_t {
        None = 0,
        Hard = 1,  ///< Over the last 2 % of the angle.
        Soft = 2,  ///< Over the last 30 %.
        Spill = 3, ///< From the inner angle to the outer.
    };

    /// Black.
    explicit PhotometricDataImage(const Uuid& key) : Key(key) {}

    /// Equal for images that were made from equal parameters.
    const Uuid Key;

    /// Row by row from row 0: the square root of the intensity, from 0 to 255. It is not sRGB.
    std::array<std::uint8_t, Size * Size> Pixels{};

    /// Of the linear intensities.
    float Mean = 0;

    std::uint8_t GetPixel(std::size_t column, std::size_t row) const { return Pixels[row * Size + column]; }

    /// From the built-in profile of a type. `aspect` is the width of an oval beam over its height. With `spill` the
    /// image covers the wider cone of the stray light.
    static Ref<PhotometricDataImage> CreateForAperture(ApertureTypes type, float aspect, bool spill);
    static Uuid ApertureKey(ApertureTypes type, float aspect, bool spill);

    /// From measured data, out to `outer`.
    static Ref<PhotometricDataImage> CreateFromIes(const IesData& ies, float inner, float outer, Fades fade);
    static Uuid IesKey(const IesData& ies, float inner, float outer, Fades fade);

private:
    template <typename Intensity>
    void Fill(Intensity intensityAt);
};

} // namespace Model::Base
