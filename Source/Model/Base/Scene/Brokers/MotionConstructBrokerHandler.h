#pragma once

#include "Core/Vocabulary.h"

namespace Model::Base {

class MotionConstructBroker;

/// The owner of a motion-construct broker. It is called on a provider's thread as well as on the one that disconnects
/// the broker, so it must neither wait for the document lock nor call the broker.
class MotionConstructBrokerHandler {
public:
    /// An absolute pose is a place in the venue; any other is an offset.
    virtual void HandleMotionConstructChanged(MotionConstructBroker& broker, const Matrix4f& pose, bool isAbsolute) = 0;
    virtual void HandleMotionConstructLost(MotionConstructBroker& broker) = 0;

protected:
    ~MotionConstructBrokerHandler() = default;
};

} // namespace Model::Base
