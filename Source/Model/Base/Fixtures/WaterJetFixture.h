#pragma once

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/RealTime/WaterSource.h"

namespace Model::Base {

/// A fountain nozzle with pan, tilt and a pump. At rest it points along its own y axis.
class WaterJetFixture final : public Fixture, private RealTime::WaterSourceHandler {
public:
    /// The droplets as the simulation last left them.
    struct Particles {
        std::span<const RealTime::WaterSource::ParticleState> Live;
        Vector3f Center; ///< With `Radius`, a sphere around them.
        float Radius = 0;
        std::uint32_t Revision = 0; ///< Rises with every change.
    };

    static constexpr NodeKind Kind = 0x90000;
    static constexpr PropertyId VerticalHeightId = 0x90001;
    static constexpr PropertyId DiameterId = 0x90002;
    static constexpr PropertyId FloorOffsetId = 0x90003;
    static constexpr PropertyId PanRangeId = 0x90004;
    static constexpr PropertyId TiltRangeId = 0x90005;

    explicit WaterJetFixture(Project* project);
    ~WaterJetFixture() override;

    // In metres.
    DocumentProperty<float> VerticalHeight{*this, VerticalHeightId, 5.0f}; ///< Of an upright jet at full pump.
    DocumentProperty<float> Diameter{*this, DiameterId, 0.02f};            ///< Of the nozzle.
    DocumentProperty<float> FloorOffset{*this, FloorOffsetId};             ///< Down to where the water ends.

    // The whole travel, in degrees.
    DocumentProperty<float> PanRange{*this, PanRangeId, 360.0f};
    DocumentProperty<float> TiltRange{*this, TiltRangeId, 110.0f};

    /// Null while the fixture is detached, and without a real-time manager.
    const RealTime::WaterSource* GetWaterSource() const { return m_source.get(); }

    /// Returns what `inspect(particles)` gives. The particle thread waits meanwhile. Any thread may call it.
    template <typename Inspector>
    auto InspectParticles(Inspector inspect) const {
        const std::scoped_lock lock(m_particleMutex);
        return inspect(m_particles);
    }

    void ResetMechanicalState() override;
    void BuildControlSet(FixtureControlSet& set) const override;
    std::optional<float> GetMechanicalValue(Feature feature, std::size_t index) const override;
    bool SetFeatureValue(Feature feature, std::size_t index, float value, bool direct,
                         UniverseFeedbackBuffer* feedback) override;

    Box3f GetExtent(const ExtentQuery& query) const override;
    std::unique_ptr<Selectable> Clone(Project* project) const override;
    void CopyInstanceFrom(const Object& source, bool takeIdentity) override;

    void Accept(ProjectVisitor& visitor) override;
    void Attach(DocumentNode* parent, bool fromUndo) override;
    void Detach(bool fromUndo) override;
    void NotifyChanged(PropertyId id, ChangeFlags flags) override;

    static std::unique_ptr<WaterJetFixture> ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                                       Project* project);
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const override;

    static std::unique_ptr<WaterJetFixture> ReadBlockTree(ProjectDeserializationContext& context,
                                                          const BlockTree& element, Project* project);
    bool WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const override;

private:
    void OnMechanicsChanged(RealTime::Mechanical& mechanical) override;
    void HandleParticlesChanged(RealTime::WaterSource& source) override;

    void CopySettingsFrom(const WaterJetFixture& source, bool undoable);
    void BuildMechanicalParameters();
    void ReplaceSource(std::unique_ptr<RealTime::WaterSource> source);
    void UpdatePlacement();

    /// Needs the live lock.
    void UpdateSource();

    /// For the three that follow, which the mechanical thread uses. Only the document's writer replaces the source.
    mutable std::mutex m_liveMutex;
    std::unique_ptr<RealTime::WaterSource> m_source;
    Matrix4f m_placement; ///< The transformation with the motion.
    RealTime::MechanicalState m_state;

    mutable std::mutex m_particleMutex;
    std::vector<RealTime::WaterSource::ParticleState> m_particleSlots;
    Particles m_particles;
};

} // namespace Model::Base
