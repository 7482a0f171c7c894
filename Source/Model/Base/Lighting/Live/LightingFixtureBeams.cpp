/*
 * Builds a fixture's light beams from its light sources and keeps them up to date. FinishLoading
 * creates one beam for each source, then sets the rest pose of the parts and fits the accessory's
 * body. The beams and the live beams run in parallel, so an index means the same source in both.
 * Changes go first into the live working parameters, under the live data's lock, and from there to
 * the beam. Body changes are made under the document's write guard.
 */
#include "Communication/Base/LaserImage.h"
#include "Core/Imaging/Image.h"
#include "Core/Types/ColorSpaces.h"
#include "Model/Base/Lighting/Live/LiveData.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/Services.h"

#include <bitset>

namespace Model::Base {

namespace {

using SourceKinds = LightingFixtureLightSource::Kinds;
using CellSet = std::bitset<LightBeamRealTimeParameters::MaximumCells>;

/// Keeps a beam's origin just clear of the body, in metres.
constexpr float OriginClearance = 0.002f;

// A video display shows its picture without lighting anything else.
bool CanThrowLight(const LightingFixtureLightSource& source) {
    return source.Kind != SourceKinds::None && source.Kind != SourceKinds::VideoDisplay;
}

LightBeam::LightKinds GetLightKind(const LightingFixtureLightSource& source) {
    switch (source.Kind) {
    case SourceKinds::VideoProjector: return LightBeam::LightKinds::VideoProjector;
    case SourceKinds::VideoDisplay: return LightBeam::LightKinds::VideoDisplay;
    case SourceKinds::Laser: return LightBeam::LightKinds::Laser;
    default: return LightBeam::LightKinds::Light;
    }
}

std::unique_ptr<LightBeam> CreateBeam(const LightingFixtureLightSource& source) {
    std::vector<LightBeam::ApertureConfiguration> apertures;
    for (const auto& each : source.Apertures) {
        // Clamped before it is narrowed to 16 bits, where a large number would wrap round to some
        // other cell. The unsigned cast sends a negative one to the upper bound too.
        const auto cell =
            static_cast<std::uint16_t>(std::min(static_cast<std::uint32_t>(each.Cell), LightingFixture::MaximumIndex));
        const LightBeam::ApertureConfiguration aperture{each.Center.x, each.Center.y, each.DimA, each.DimB,
                                                        each.DimC,     each.DimD,     cell};
        // Apertures without width or height are left out.
        if (const Vector2f extent = aperture.GetExtent(source.ApertureType); extent.x != 0 && extent.y != 0)
            apertures.push_back(aperture);
    }
    const auto width = static_cast<float>(source.VideoResolutionWidth);
    const auto height = static_cast<float>(source.VideoResolutionHeight);
    // A source with no height gets a ratio of 1, while 1920 by 1080 gives about 1.78.
    return std::make_unique<LightBeam>(source.ApertureType, std::move(apertures), GetLightKind(source),
                                       height != 0 ? width / height : 1, CanThrowLight(source));
}

CellSet GetCellsOf(const auto& apertures) {
    CellSet cells;
    for (const auto& aperture : apertures) {
        // Cells count from 1 and bits from 0. Cell 0 wraps to the largest index and fails the size
        // test, as do cells beyond the set.
        if (const auto index = static_cast<std::size_t>(aperture.Cell) - 1; index < cells.size())
            cells.set(index);
    }
    return cells;
}

/// What a flag lets through of the ACES white.
Vector3f GetFlagTransmission(const FilterColor& flag) {
    using namespace Core::Types;
    constexpr Vector3f AcesWhite{0.95267f, 1, 1.00883f};
    const Vector3f referenceWhite = XyyColor::FromColorTemperature(flag.ReferenceTemperature).ToXyz();
    const Vector3f rgb = XyzToAcesCg(flag.ToXyz() * BradfordAdaptationMatrix(referenceWhite, AcesWhite));
    // Strong colours can fall outside the target colour space, so negative channels are raised to
    // zero before the saturation step.
    return AcesRrtSaturation(Max(rgb, Vector3f()));
}

LightingFixtureAccessoryBody::Kinds GetAccessoryBodyKind(LightingFixture::AccessoryTypes accessory) {
    using Kinds = LightingFixtureAccessoryBody::Kinds;
    switch (accessory) {
        using enum LightingFixture::AccessoryTypes;
    case TopHat: return Kinds::TopHat;
    case HalfHat: return Kinds::HalfHat;
    case ColorExtender: return Kinds::ColorExtender;
    case Barndoors: return Kinds::Barndoors;
    case SoftBox: return Kinds::SoftBox;
    // Gitter ends here as well: it has a plot symbol but no body.
    default: return Kinds::None;
    }
}

} // namespace

void LightingFixture::FinishLoading() {
    CreateBeams();
    ResetPartTransforms();
    FitExternalAccessory();
    ResetMechanicalState();
}

void LightingFixture::CreateBeams() {
    // Beams are created once, so a second call changes nothing, even if the light sources have
    // changed.
    if (!m_beams.empty() || LightSources.IsEmpty())
        return;

    // The flags cover the cells of the first source. If that has cells 1 to 3 and the second has 3
    // and 4, the second's entries are index 2 behind the flags and index 3 not.
    const CellSet behindFlags = GetCellsOf(LightSources.GetAt(0)->Apertures);
    std::vector<LiveData::Beam> liveBeams(LightSources.GetCount());
    for (std::size_t index = 0; index < liveBeams.size(); ++index) {
        const CellSet cells = GetCellsOf(m_beams.emplace_back(CreateBeam(*LightSources.GetAt(index)))->Apertures);
        for (std::uint16_t cell = 0; cell < cells.size(); ++cell) {
            if (cells[cell])
                liveBeams[index].Cells.push_back({cell, behindFlags[cell]});
        }
    }
    UpdateBeamSettings();
    ApplyRenderingSettings();

    // Published last and in one go, so that whoever takes the lock finds either no live beams or
    // complete ones.
    const std::scoped_lock lock(m_live->Lock);
    m_live->Beams = std::move(liveBeams);
    m_live->FlagColors = {GetFlagTransmission(CyanFlagColor), GetFlagTransmission(MagentaFlagColor),
                          GetFlagTransmission(YellowFlagColor), GetFlagTransmission(WarmFlagColor),
                          GetFlagTransmission(ColdFlagColor)};
}

void LightingFixture::UpdateBeamSettings() {
    // The smaller count keeps both lookups in range if sources were added or removed after the
    // beams were created.
    for (std::size_t index = 0; index < std::min(m_beams.size(), LightSources.GetCount()); ++index) {
        const LightingFixtureLightSource& source = *LightSources.GetAt(index);
        m_beams[index]->EditState(
            [&](LightBeam::State& state) { state.ThrowsLight = CanThrowLight(source) && ThrowsLightOverride.Get(); });
        PlaceBeam(*m_beams[index], source);
    }
}

void LightingFixture::PlaceBeam(LightBeam& beam, const LightingFixtureLightSource& source) const {
    using Locations = LightingFixtureLightSource::Locations;
    constexpr Vector3f Down{0, -1, 0};
    constexpr Vector3f Back{0, 0, -1};
    const auto place = [&](const Vector3f& origin, const Vector3f& direction, const Vector3f& up) {
        beam.EditState([&](LightBeam::State& state) {
            state.Origin = origin;
            state.Direction = direction;
            state.Up = up;
        });
    };

    if (source.Location == Locations::Custom) {
        return place(source.CustomLocationCenter + OriginClearance * source.CustomLocationDirection,
                     source.CustomLocationDirection, source.CustomLocationNormal);
    }
    const LightingFixturePart* part = FindPart(source.HostPartIndex);
    // Up is the negative of Down, so subtracting Down moves the origin above the anchor, and the
    // beam points upwards.
    if (part && source.Location == Locations::UpperAnchor)
        return place(part->Body->UpperAnchor - Down * OriginClearance, -Down, Back);
    // A beam that cannot be placed keeps the position it has. The test for a mount without parts
    // also protects the lookup of its first part below.
    if (!part || source.Location != Locations::LowerAnchor || (FrontMount && FrontMount->Parts.IsEmpty()))
        return;

    const Vector3f& front = part->Body->LowerAnchor;
    const float mountLength = FrontMount ? FrontMount->Parts.GetAt(0)->Body->BodyLength : 0;
    // A mirror sends the beam out level from halfway down the mount, while other mounts let it
    // leave at their end. For a mount 0.3 long, that is 0.152 or 0.302 below the anchor.
    if (HasMirrorInFront())
        place(front + Down * (mountLength * 0.5f + OriginClearance), -Back, Down);
    else
        place(front + Down * (mountLength + OriginClearance), Down, Back);
}

void LightingFixture::ApplyRenderingSettings() {
    if (!RenderingSettings)
        return;
    for (const auto& beam : m_beams) {
        beam->EditState([&](LightBeam::State& state) {
            state.MultiApertureDetail = RenderingSettings->MultiApertureDetail.Get();
            state.BeamAtmosphericDetail = RenderingSettings->BeamAtmosphericDetail.Get();
            // Both the shared settings and the fixture must allow spill lighting.
            state.SpillLighting = RenderingSettings->SpillLighting.Get() && SpillLighting.Get();
        });
    }
}

void LightingFixture::UpdateSlotFrames() {
    // Done before anything else, because the frames may turn out to be unchanged and end the
    // method early.
    UpdateSlotFramesAngle();

    // Starts with empty slots, so a missing or shorter list clears those it does not fill.
    std::array<SlotFrame, LightBeamRealTimeParameters::SlotCount> frames;
    for (std::size_t slot = 0; SlotFrames && slot < std::min(frames.size(), SlotFrames->Frames.GetCount()); ++slot)
        frames[slot] = SlotFrame::Of(*SlotFrames->Frames.GetAt(slot));

    const std::scoped_lock lock(m_live->Lock);
    if (m_live->Beams.empty())
        return;
    LightBeamRealTimeParameters& parameters = m_live->Beams.front().WorkingParameters;
    // Differs alone is not taken as enough, so the gobo type is compared as well.
    const auto isSame = [](const SlotFrame& a, const SlotFrame& b) {
        return !a.Differs(b) && a.GoboType == b.GoboType;
    };
    if (std::ranges::equal(frames, parameters.SlotFrames, isSame))
        return;
    parameters.SlotFrames = std::move(frames);
    m_beams.front()->SetParameters(parameters);
    GetMechanical().RequestRefresh();
}

void LightingFixture::UpdateSlotFramesAngle() {
    const std::scoped_lock lock(m_live->Lock);
    const float angle = GetInstanceValues().SlotFramesAngle;
    // The exchange stores the new angle and returns the old one for the comparison. The test for
    // no beams has to come first, as it guards the access to the front.
    if (m_live->Beams.empty() || std::exchange(m_live->Beams.front().WorkingParameters.SlotFramesAngle, angle) == angle)
        return;
    m_beams.front()->SetParameters(m_live->Beams.front().WorkingParameters);
    GetMechanical().RequestRefresh();
}

void LightingFixture::ClearRealTimeState() {
    // Must come before the lock below, since it takes the same lock itself.
    UpdateSlotFrames();

    const std::scoped_lock lock(m_live->Lock);
    auto& cells = m_live->PreviousState().Cells;
    const std::size_t count = std::min<std::size_t>(CellCount, cells.size());
    for (auto& cell : std::span(cells).first(count))
        cell.Intensity = 0;

    const auto colorCount = static_cast<std::uint32_t>(std::min(count, LightBeamRealTimeParameters::MaximumCells));
    for (std::size_t index = 0; index < m_live->Beams.size(); ++index) {
        LightBeamRealTimeParameters& parameters = m_live->Beams[index].WorkingParameters;
        std::fill_n(parameters.CellColors.begin(), colorCount, Vector3f());
        // The count never shrinks here, so a beam that already uses more colours keeps its count.
        parameters.CellColorCount = std::max(parameters.CellColorCount, colorCount);
        m_beams[index]->SetParameters(parameters);
    }
}

void LightingFixture::FitExternalAccessory() {
    using Kinds = LightingFixtureAccessoryBody::Kinds;
    const LightingFixturePart* part = GetSinglePart();
    const Kinds kind = GetAccessoryBodyKind(ExternalAccessory.Get());
    // Goes on if a body is there although none is wanted now, so that the old shape is rebuilt
    // away.
    if (!part || (kind == Kinds::None && AccessoryBody->AccessoryKind == Kinds::None))
        return;

    const WriteGuard guard(GetDocument());
    // Only barndoors follow the shutter values. Other accessories get the defaults.
    const InstanceValues values = kind == Kinds::Barndoors ? GetInstanceValues() : InstanceValues();
    LightingFixtureAccessoryBody& body = *AccessoryBody;
    body.AccessoryKind = kind;
    body.BodyColor = part->Body->BodyColor;
    body.Position = part->Body->LowerAnchor;
    // The opening is square, as wide as the body's aperture.
    body.Width = body.Height = part->Body->BodyApertureWidth;
    body.Depths = values.FramingShutterDepths;
    body.Angle = values.FramingShuttersAngle;
    body.Rebuild();
}

void LightingFixture::MoveBarndoors() {
    if (ExternalAccessory.Get() != AccessoryTypes::Barndoors)
        return;
    const WriteGuard guard(GetDocument());
    const InstanceValues values = GetInstanceValues();
    // The body remembers the values it was built with, so it is rebuilt only after a change.
    // FitExternalAccessory takes the write guard again inside this one, so the guard has to allow
    // nesting.
    if (AccessoryBody->Depths != values.FramingShutterDepths || AccessoryBody->Angle != values.FramingShuttersAngle)
        FitExternalAccessory();
}

void LightingFixture::SynchronizeLiveState() {
    // A test card only fills in while the broker has no picture of its own. With test cards off, a
    // beam without a picture gets null.
    const Resources* testCards = DisplayTestCard.Get() ? GetServices().Resources : nullptr;
    for (const auto& beam : m_beams) {
        if (beam->LightKind == LightBeam::LightKinds::Laser) {
            const auto image = m_broker.GetLaserImage();
            beam->SetMediaSources(nullptr, image || !testCards ? image : testCards->LaserTestCard);
        } else if (beam->LightKind != LightBeam::LightKinds::Light) {
            const auto frame = m_broker.GetFrame();
            beam->SetMediaSources(frame || !testCards ? frame : testCards->VideoTestCard, nullptr);
        }
    }
    // Copies the live transforms into a second set, which stays as it is until the next call.
    for (LightingFixturePart& part : Parts)
        part.SynchronizedTransform.AssignMatrix(part.LiveTransform.Get());
    SynchronizedHeadMatrix.AssignMatrix(HeadMatrix.Get());
}

LightingFixturePart* LightingFixture::FindFrontMountHostPart() const {
    const auto emits = [](const LightingFixtureLightSource& source) { return source.Kind != SourceKinds::None; };
    // With several emitting sources it would be unclear which one the mount belongs in front of.
    // As exactly one is left, the search below always finds it.
    if (!AcceptsFrontMount || LightSources.CountIf(emits) != 1)
        return nullptr;
    return FindPart(LightSources.Find(emits)->HostPartIndex);
}

// Only a yoke of exactly two parts has a head, and the second part must hang on the first.
LightingFixturePart* LightingFixture::GetYokeHeadPart() const {
    LightingFixturePart* fork = Type == Types::Yoke && Parts.GetCount() == 2 ? Parts.GetAt(1) : nullptr;
    return fork && fork->HostPartIndex == 0 ? fork : nullptr;
}

// Null for anything but a fixed fixture of one part, which is why other fixtures get no accessory
// body.
LightingFixturePart* LightingFixture::GetSinglePart() const {
    return Type == Types::Fixed && Parts.GetCount() == 1 ? Parts.GetAt(0) : nullptr;
}

} // namespace Model::Base
