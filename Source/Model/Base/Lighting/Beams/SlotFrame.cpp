/*
 * Reduces a document frame to the plain values a beam needs, and tells whether two such values
 * differ in what they show. The filter's colour is worked out once, in `Of`, so a later change to
 * the filter needs a new call.
 */
#include "Model/Base/Lighting/Beams/SlotFrame.h"

#include "Core/Imaging/Image.h"
#include "Model/Base/Bodies/ImageStoredImage.h"

namespace Model::Base {

SlotFrame SlotFrame::Of(const FrameList::Frame& frame) {
    SlotFrame slot;
    if (const Gobo* gobo = frame.Gobo.Get()) {
        slot.Kind = Kinds::Gobo;
        slot.GoboType = gobo->Type.Get();
        // A gobo without an image still makes a gobo slot, with a null image.
        if (gobo->Image.Get())
            slot.GoboImage = gobo->Image.Get()->GetImage();
    } else if (const Filter* filter = frame.Filter.Get()) {
        slot.Kind = Kinds::Filter;
        slot.FilterColor = filter->GetTransmittedColor(SourceTemperature);
        slot.HorizontalFrost = filter->HorizontalFrost.Get();
        slot.VerticalFrost = filter->VerticalFrost.Get();
    }
    return slot;
}

bool SlotFrame::Differs(const SlotFrame& other) const {
    if (Kind != other.Kind)
        return true;
    if (Kind == Kinds::Filter) {
        return FilterColor != other.FilterColor || HorizontalFrost != other.HorizontalFrost ||
               VerticalFrost != other.VerticalFrost;
    }
    // Two null images end here as equal; below, a single null one counts as a difference.
    if (Kind == Kinds::Open || GoboImage == other.GoboImage)
        return false;
    return !GoboImage || !other.GoboImage || GoboImage->Id() != other.GoboImage->Id() ||
           GoboImage->Revision() != other.GoboImage->Revision();
}

} // namespace Model::Base
