#pragma once

namespace Communication::Base {

class MotionConstruct;

/// Follows a motion construct. It is called on the provider's thread with no lock held, and must not wait for the
/// document.
class MotionConstructHandler {
public:
    /// It may unsubscribe, but need not.
    virtual void HandleMotionConstructWithdrawn(MotionConstruct& construct) = 0;
    virtual void HandleMotionConstructChanged(MotionConstruct& construct) = 0;

protected:
    ~MotionConstructHandler() = default;
};

} // namespace Communication::Base
