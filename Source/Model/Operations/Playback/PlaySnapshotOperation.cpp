/*
 * Plays one recorded frame into a project. The constructor indexes the level records by owner and
 * decodes pictures and laser data by stream name, so that the walk in Run needs only lookups while
 * it holds the write lock. The Visit overloads then set levels, camera transformations and held
 * media, and the universes touched on the way are updated at the end. An operation without a frame
 * makes the same walk to release levels and media.
 */
#include "Model/Operations/Playback/PlaySnapshotOperation.h"

#include "Communication/Base/LaserImage.h"
#include "Core/Imaging/Image.h"
#include "Model/Base/Fixtures/FixtureController.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Materials/Material.h"

#include <algorithm>

namespace Model::Operations {
namespace {

using Base::Snapshot;

Ref<Image> DecodeRecordedPicture(const Snapshot::MediaStreamRecord& record, PlaySnapshotOperationContext* context) {
    if (record.VideoFrameData.empty())
        return nullptr;
    // This identifier is new for each decode, so with a context the pixels are copied below into
    // an image with a lasting one.
    const Ref<Image> decoded = Image::Decode(Uuid::Create(), record.VideoFrameData, false, false);
    if (!decoded || !context)
        return decoded;

    // Three frames of one size share an identifier and get the revisions 1, 2 and 3. A frame of
    // another size starts again with a new identifier and revision 1.
    const auto state = context->GetVideoState(record.StreamName, {decoded->Width(), decoded->Height()});
    const Ref<Image> picture = Image::CreateWithId(state.ImageIdentifier, state.Size.x, state.Size.y, false);
    if (!picture || !decoded->CopyPixelsTo(*picture))
        return nullptr;
    picture->SetRevision(state.FrameCounter);
    return picture;
}

} // namespace

PlaySnapshotOperation::PlaySnapshotOperation(const Snapshot::Frame& frame, PlaySnapshotOperationContext* context)
    : m_frame(&frame) {
    m_levelsByOwner.reserve(frame.DmxLevelsRecords.size());
    for (const Snapshot::DmxLevelsRecord& record : frame.DmxLevelsRecords) {
        // The first record for an owner and mode wins. An owner may have one entry for each of
        // several modes, hence the multimap.
        if (!FindLevels(record.ObjectIdentifier, record.ModeIdentifier))
            m_levelsByOwner.emplace(record.ObjectIdentifier, &record);
    }
    for (const Snapshot::MediaStreamRecord& record : frame.MediaStreamRecords) {
        // Of several records with the same stream name only the one the frame's lookup returns is
        // decoded, so the context counts at most one step per stream here.
        if (frame.FindMediaStreamRecord(record.StreamName) != &record)
            continue;
        MediaRecordContent& content = m_media[record.StreamName];
        content.Picture = DecodeRecordedPicture(record, context);
        if (!record.LaserFrameData.empty())
            content.Laser = Communication::Base::LaserImage::Deserialize(record.LaserFrameData);
    }
}

void PlaySnapshotOperation::Run(Base::Project& project) {
    const Base::WriteGuard guard(project);
    // Sized under the lock, because OverrideLevels indexes it by a universe's place in the list.
    m_touchedUniverses.assign(project.Universes.GetCount(), false);
    project.Accept(*this);
    // The overrides were set without merging, so a single update takes in all the devices patched
    // to a universe.
    for (Base::Universe& universe : project.Universes) {
        if (m_touchedUniverses[universe.ListIndex])
            universe.UpdateLevels();
    }
}

void PlaySnapshotOperation::Clear(Base::Project& project) {
    // The null frame turns overriding into clearing. Cameras stay where the last frame put them.
    PlaySnapshotOperation().Run(project);
}

// The results are compared with the identifiers in recorded frames, so a changed value would no
// longer match existing records.
Uuid PlaySnapshotOperation::GetModeIdentifier(Base::TextureGenerator::PatchModes mode) {
    switch (mode) {
    case Base::TextureGenerator::PatchModes::RGB: return Uuid::FromLiteral("402EAC60-BF26-4F5E-AEAD-B827D49FB127");
    case Base::TextureGenerator::PatchModes::WRGB: return Uuid::FromLiteral("44B5ABE7-9F3C-4B31-A5FF-38DE2227EC8D");
    default: return Uuid::FromLiteral("D32CA1A7-F336-4235-8A09-F15B5815DDCF");
    }
}

void PlaySnapshotOperation::Visit(Base::Camera& camera) {
    if (!m_frame || !camera.DMXPatch.IsPatched())
        return;
    const auto record =
        std::ranges::find(m_frame->CameraRecords, camera.GetIdentifier(), &Snapshot::CameraRecord::CameraIdentifier);
    if (record != m_frame->CameraRecords.end())
        camera.Transformation.Set(record->Transformation, Base::WithoutUndo);
}

void PlaySnapshotOperation::Visit(Base::Fixture& fixture) {
    for (Base::FixtureController& controller : fixture.Controllers) {
        // A controller without an active mode has no identifier to look up and is passed over.
        if (const Base::FixtureControllerMode* mode = controller.GetActiveMode())
            OverrideLevels(controller, mode->LibraryIdentifier);
    }
}

void PlaySnapshotOperation::Visit(Base::LightingFixture& fixture) {
    // This overload is chosen instead of the one for Fixture, so the levels need this explicit
    // call.
    Visit(static_cast<Base::Fixture&>(fixture));
    HoldMedia(fixture.GetBroker(), fixture.VideoStream.Get().StreamName, true);
}

void PlaySnapshotOperation::Visit(Base::TextureGenerator& generator) {
    OverrideLevels(generator, GetModeIdentifier(generator.PatchMode.Get()));
}

void PlaySnapshotOperation::Visit(Base::Material& material) {
    HoldMedia(material.GetBroker(), material.VideoStream.Get().StreamName, false);
}

const Snapshot::DmxLevelsRecord* PlaySnapshotOperation::FindLevels(const Uuid& owner, const Uuid& mode) const {
    const auto [first, last] = m_levelsByOwner.equal_range(owner);
    const auto found =
        std::find_if(first, last, [&](const auto& entry) { return entry.second->ModeIdentifier == mode; });
    // For an unknown owner both ends of the range are equal, the search returns the last, and the
    // result is null.
    return found != last ? found->second : nullptr;
}

void PlaySnapshotOperation::OverrideLevels(Base::UniversePatchable& device, const Uuid& mode) {
    constexpr bool MergeNow = false;
    const auto [universe, channel] = device.GetPatch().Get();
    if (!universe)
        return;
    if (!m_frame) {
        universe->ClearOverrideLevels(channel, device.GetChannelCount(), MergeNow);
    } else if (const Snapshot::DmxLevelsRecord* record = FindLevels(device.GetPatchedIdentifier(), mode)) {
        // The shorter side limits the copy: 20 recorded levels on a device of 16 channels set 16,
        // while 12 recorded levels set only the first 12.
        const std::size_t count = std::min<std::size_t>(record->Levels.size(), device.GetChannelCount());
        universe->SetOverrideLevels(channel, std::span(record->Levels).first(count), MergeNow);
    } else {
        // A device without a matching record keeps its present levels and does not mark its
        // universe.
        return;
    }
    m_touchedUniverses[universe->ListIndex] = true;
}

// A stream that the frame has no record of leaves its broker untouched. A recorded picture that
// could not be decoded is handed on as null.
void PlaySnapshotOperation::HoldMedia(Base::MediaStreamBroker& broker, const String& streamName, bool withLaser) const {
    if (streamName.IsEmpty())
        return;
    if (!m_frame)
        broker.ReleaseHeldContent();
    else if (const auto content = m_media.find(streamName); content != m_media.end())
        broker.HoldContent(content->second.Picture, withLaser ? content->second.Laser : nullptr);
}

} // namespace Model::Operations
