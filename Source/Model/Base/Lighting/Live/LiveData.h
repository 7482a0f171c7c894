#pragma once

#include "Core/Concurrency/LeanMutex.h"
#include "Model/Base/Lighting/Beams/LightBeam.h"
#include "Model/Base/Lighting/LightingFixture.h"

#include <array>
#include <bitset>

namespace Model::Base {

/// All that live threads need of a lighting fixture and that can change, so that they never read the document. Every
/// edit renews the piece that it affects. A host's lock comes before its accessories'.
struct LightingFixture::LiveData {
    /// A cell that lights an aperture of a beam.
    struct Cell {
        std::uint16_t Index = 0;  ///< From 0.
        bool BehindFlags = false; ///< The colour flags, the blinder and the iris act on it.
    };

    struct Beam {
        std::vector<Cell> Cells; ///< Ascending.

        /// The beam's own parameters are only ever a copy of these.
        LightBeamRealTimeParameters WorkingParameters;

        /// The fields of the working parameters that may differ from the beam's, so that a step copies no frames,
        /// images or wheel values that nothing changed.
        LightBeamRealTimeParameters::FieldSet Changed = LightBeamRealTimeParameters::Fields::All;
        std::bitset<LightBeamRealTimeParameters::WheelSlotCount> ShownWheelSlots; ///< A frame of the slot is not open.
    };

    struct Wheel {
        std::vector<SlotFrame> Frames;
        bool IsScroller = false;
    };

    Core::Concurrency::LeanMutex Lock;

    Matrix4f Placement; ///< The transformation with the motion.
    RealTime::MechanicalState::FlagColors FlagColors;
    std::vector<Beam> Beams;
    std::vector<Wheel> Wheels;
    std::vector<LightingFixturePart*> JointedParts; ///< Each comes after the part that carries it. No root is here.

    // Set for as long as the accessory is attached.
    LightingFixture* Host = nullptr;
    LightingFixture* FrontMount = nullptr;
    LightingFixture* Yoke = nullptr;

    /// Of the running update, with what the accessories add. Each update writes all of it.
    RealTime::MechanicalState& State() { return m_states[m_current]; }
    const RealTime::MechanicalState& State() const { return m_states[m_current]; }
    /// As the last update left it.
    RealTime::MechanicalState& PreviousState() { return m_states[1 - m_current]; }
    const RealTime::MechanicalState& PreviousState() const { return m_states[1 - m_current]; }

    /// Makes the state of the update that ends the previous one. The two trade places, so that nothing is copied but
    /// the first time, which gives both their room.
    void KeepState(bool first) {
        if (first)
            PreviousState() = State();
        m_current = 1 - m_current;
    }

    bool HasPushed = false;     ///< The poses and the wheel frames are those of `PreviousState`.
    bool WheelsRenewed = false; ///< The frames of `Wheels` have not been shown yet.
    bool PhotometryDirty = true;

private:
    std::array<RealTime::MechanicalState, 2> m_states;
    std::size_t m_current = 0;
};

} // namespace Model::Base
