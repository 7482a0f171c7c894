/*
 * Casts a ray from the point towards smaller x and flips the answer at each edge it crosses.
 */
#include "Core/Types/Composite/Quad.h"

namespace Core::Types::Composite {

bool PointInQuad(Vector2f point, const Quad& quad) {
    bool inside = false;
    Vector2f from = quad.back();
    for (const Vector2f to : quad) {
        // A level edge gives false here, which keeps the division below from a zero divisor.
        const bool spansPoint = (from.y < point.y) != (to.y < point.y);
        if (spansPoint && point.x > from.x + (point.y - from.y) / (to.y - from.y) * (to.x - from.x))
            inside = !inside;
        from = to;
    }
    return inside;
}

} // namespace Core::Types::Composite
