#pragma once

#include "Model/Base/Project/Media/Snapshot.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"
#include "Model/Operations/Playback/PlaySnapshotOperationContext.h"

#include <unordered_map>

namespace Model::Base {
class MediaStreamBroker;
}

namespace Model::Operations {

/// Applies one frame of a snapshot, without undo: patched cameras move, recorded levels override the universes, and
/// recorded pictures stand in for the live media streams.
class PlaySnapshotOperation final : private Base::ProjectVisitor {
public:
    /// Decodes the frame's pictures, so make it before taking the document lock. `context` may be null. The frame must
    /// outlive the operation.
    PlaySnapshotOperation(const Base::Snapshot::Frame& frame, PlaySnapshotOperationContext* context);

    /// Takes the write lock.
    void Run(Base::Project& project);

    /// Lets go of all that frames have overridden and held. Takes the write lock.
    static void Clear(Base::Project& project);

    /// What a texture generator's records hold in place of a fixture mode's identifier.
    static Uuid GetModeIdentifier(Base::TextureGenerator::PatchModes mode);

private:
    struct MediaRecordContent {
        Ref<Image> Picture;
        Ref<Communication::Base::LaserImage> Laser;
    };

    PlaySnapshotOperation() = default;

    bool VisitsFixtureFrames() const override { return false; }

    using ProjectVisitor::Visit;
    void Visit(Base::Camera& camera) override;
    void Visit(Base::Fixture& fixture) override;
    void Visit(Base::LightingFixture& fixture) override;
    void Visit(Base::TextureGenerator& generator) override;
    void Visit(Base::Material& material) override;

    void OverrideLevels(Base::UniversePatchable& device, const Uuid& mode);
    const Base::Snapshot::DmxLevelsRecord* FindLevels(const Uuid& owner, const Uuid& mode) const;
    void HoldMedia(Base::MediaStreamBroker& broker, const String& streamName, bool withLaser) const;

    const Base::Snapshot::Frame* m_frame = nullptr; ///< Null when clearing.
    std::unordered_multimap<Uuid, const Base::Snapshot::DmxLevelsRecord*> m_levelsByOwner;
    std::unordered_map<String, MediaRecordContent> m_media;
    std::vector<bool> m_touchedUniverses; ///< By their place in the project's list.
};

} // namespace Model::Operations
