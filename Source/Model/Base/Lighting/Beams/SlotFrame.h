#pragma once

#include "Core/Types/Composite/Vector3f.h"
#include "Model/Base/Fixtures/FrameList.h"

namespace Model::Base {

/// What a frame of a slot or a wheel puts into a beam. It outlives the frame.
struct SlotFrame {
    enum class Kinds : std::int32_t { Open = 0, Filter = 1, Gobo = 2 };

    /// The source under which filters are shown, in kelvin.
    static constexpr float SourceTemperature = 6003;

    Kinds Kind = Kinds::Open;

    // Of a gobo.
    Gobo::Types GoboType = Gobo::Types::Pattern;
    Ref<Image> GoboImage; ///< May be null.

    // Of a filter.
    Vector3f FilterColor; ///< ACEScg.
    float HorizontalFrost = 0;
    float VerticalFrost = 0;

    /// The gobo of a frame that holds both.
    static SlotFrame Of(const FrameList::Frame& frame);

    /// It does not compare the types of gobos.
    bool Differs(const SlotFrame& other) const;

    void Clear() { *this = {}; }
};

} // namespace Model::Base
