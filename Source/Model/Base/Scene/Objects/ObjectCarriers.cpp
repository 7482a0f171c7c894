/*
 * Follows the links from an object to its carriers to find loops, to combine their motions and to
 * link a carrier known only by its stored identifier.
 */
#include "Model/Base/Scene/Objects/ObjectFinder.h"

#include <unordered_set>

namespace Model::Base {

bool Object::IsInCarrierChain(const Object& start, const Object& target) {
    std::unordered_set<const Object*> passed;
    const Object* carrier = start.MotionFixture.Get();
    // The set ends the walk on a loop that does not hold the target.
    while (carrier && carrier != &target && passed.insert(carrier).second)
        carrier = carrier->MotionFixture.Get();
    return carrier == &target;
}

/// Floyd's method, as this runs for every load at every step of a motion and should not allocate.
bool Object::HasCarrierCycle(const Object& object) {
    const Object* slow = &object;
    const Object* fast = &object;
    while (fast && fast->MotionFixture) {
        slow = slow->MotionFixture.Get();
        fast = fast->MotionFixture->MotionFixture.Get();
        if (slow == fast)
            return true;
    }
    return false;
}

bool Object::HasUsableCarrier() const {
    return MotionFixture && !HasCarrierCycle(*MotionFixture);
}

void Object::UpdateMotionTransformation() {
    // The carrier's own motion acts first, then what its carriers add, so the carrier must be
    // updated before its load. A loop above gives the identity.
    MotionTransformation.AssignMatrix(HasUsableCarrier() ? MotionFixture->GetCarrierMotion() *
                                                               MotionFixture->MotionTransformation.Get()
                                                         : Matrix4f::Identity());
}

bool Object::ResolveMotionFixture(const Finder& objects) {
    if (m_pendingMotionFixture.IsNil())
        return true;

    // The exchange clears the identifier whatever the search finds, so each one is looked up once.
    Object* carrier = objects.Find(std::exchange(m_pendingMotionFixture, {}));
    if (!carrier || carrier->GetNodeKind() != CarrierKind)
        return false;
    MotionFixture.Set(carrier, WithoutUndo);
    return true;
}

} // namespace Model::Base
