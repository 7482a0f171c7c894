#pragma once

#include "Sculpture.h"

namespace Tools {

// In metres, for a figure 1.75 m tall that faces +z. The origin is at the base of the head.
Sculpture Head();
Sculpture Eyes();
Sculpture Lips();
Sculpture ShortHair();
Sculpture LongHair();
Sculpture Moustache();
Sculpture Beard();

// In metres. The origin is at the wrist, the fingers point down, the thumb forward and the palm at the figure's side.
Sculpture OpenRightHand();
Sculpture ClosedLeftHand();

// In units of the figure's height, for the right foot. The origin is just above the ankle.
Sculpture PlainShoe();
Sculpture PlainShoeFoot();
Sculpture PlainShoeHeel();
Sculpture HighHeelShoe();
Sculpture HighHeelFoot();

} // namespace Tools
