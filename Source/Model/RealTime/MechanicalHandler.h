#pragma once

namespace Model::RealTime {

class Mechanical;

/// The owner of a `Mechanical`, which turns its snapshots into what is drawn.
class MechanicalHandler {
public:
    /// Runs on the mechanical thread, under the manager's list lock but not the mechanics' own. It must never wait for
    /// the document lock.
    virtual void OnMechanicsChanged(Mechanical& mechanical) = 0;

protected:
    ~MechanicalHandler() = default;
};

} // namespace Model::RealTime
