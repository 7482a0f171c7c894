#include "Model/Base/Document/CopyProperties.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Lighting/FixtureAnnotation.h"
#include "Model/Base/Lighting/LightingFixture.h"

namespace Model::Base {

namespace {

void CopyControlSettings(LightingFixture& target, const LightingFixture& source) {
    CopyProperties(target, source, &LightingFixture::InvertPan, &LightingFixture::LimitPanStart,
                   &LightingFixture::LimitPanEnd, &LightingFixture::InvertTilt, &LightingFixture::LimitTiltStart,
                   &LightingFixture::LimitTiltEnd, &LightingFixture::InvertPitch, &LightingFixture::IntensityScale,
                   &LightingFixture::InvertZoom, &LightingFixture::InvertIris, &LightingFixture::InvertColorMix,
                   &LightingFixture::SimulateFocus);
}

void CopyPlotSettings(LightingFixture& target, const LightingFixture& source) {
    CopyProperties(target, source, &LightingFixture::PlotSymbolUse, &LightingFixture::PlotSymbolColorByFilter,
                   &LightingFixture::PlotSymbolSnap, &LightingFixture::PlotSymbolFocus,
                   &LightingFixture::PlotSymbolShowOptics, &LightingFixture::PlotSymbolShowWattage);
    target.PlotBlock->CopyPropertiesFrom(*source.PlotBlock);
}

/// Fits each light source with its own version of the optics that its counterpart has.
void CopyOpticsChoice(LightingFixture& target, const LightingFixture& source) {
    const std::size_t pairs = std::min(target.LightSources.GetCount(), source.LightSources.GetCount());
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        const LightingFixtureOptics* fitted = source.LightSources.GetAt(pair)->GetActiveOptics();
        LightingFixtureLightSource& lightSource = *target.LightSources.GetAt(pair);
        for (std::size_t index = 0; fitted && index < lightSource.Optics.GetCount(); ++index) {
            if (lightSource.Optics.GetAt(index)->LibraryIdentifier == fitted->LibraryIdentifier)
                lightSource.ActiveOptics.Set(static_cast<std::int32_t>(index), WithoutUndo);
        }
    }
}

/// Takes over the wheels that the user has reloaded, where both started with the same frames.
void CopyEditedWheels(LightingFixture& target, const LightingFixture& source) {
    const std::size_t pairs = std::min(target.Wheels.GetCount(), source.Wheels.GetCount());
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        const FrameList* theirs = source.Wheels.GetAt(pair)->FrameList.Get();
        auto& ours = target.Wheels.GetAt(pair)->FrameList;
        if (ours && theirs && ours->OriginalIdentifier == theirs->OriginalIdentifier &&
            theirs->GetIdentifier() != theirs->OriginalIdentifier)
            ours.Set(theirs->Clone(target.GetProject()), WithoutUndo);
    }
}

void CopyPassiveAccessories(LightingFixture& target, const LightingFixture& source) {
    const LightingFixtureLightSource* lightSource = source.LightSources.GetAt(0);
    if (target.Type != LightingFixture::Types::Fixed || !lightSource ||
        lightSource->Kind != LightingFixtureLightSource::Kinds::Light)
        return;

    CopyProperties(target, source, &LightingFixture::InternalAccessory, &LightingFixture::ExternalAccessory);

    // Barndoors and framing shutters share their controls.
    if (target.ExternalAccessory.Get() == LightingFixture::AccessoryTypes::Barndoors &&
        target.FramingShutters != LightingFixture::FramingShutterStyles::None)
        target.ExternalAccessory.Set(LightingFixture::AccessoryTypes::None, WithoutUndo);
}

} // namespace

std::unique_ptr<Selectable> LightingFixture::Clone(Project* project) const {
    return CloneFixture(project);
}

std::unique_ptr<LightingFixture> LightingFixture::CloneFixture(Project* project) const {
    auto clone = Create(project, Type);
    const WriteGuard guard(clone->GetDocument());
    clone->CopyPropertiesFrom(*this);
    static_cast<LightingFixtureDescription&>(*clone) = *this;

    for (const LightingFixturePart& part : Parts)
        clone->Parts.AddWithoutUndo(part.Clone(project));
    clone->ResetPartTransforms();
    CopyControlSettings(*clone, *this);

    for (const LightingFixtureLightSource& source : LightSources)
        clone->LightSources.AddWithoutUndo(source.Clone(project));
    CopyProperties(*clone, *this, &LightingFixture::ThrowsLightOverride, &LightingFixture::SpillLighting);
    clone->CreateBeams();
    CopyProperties(*clone, *this, &LightingFixture::VideoStream, &LightingFixture::DisplayTestCard,
                   &LightingFixture::InternalAccessory, &LightingFixture::ExternalAccessory);

    for (const LightingFixtureWheel& wheel : Wheels)
        clone->Wheels.AddWithoutUndo(wheel.Clone(project));
    if (SlotFrames)
        clone->SlotFrames.Set(SlotFrames->Clone(project), WithoutUndo);
    clone->SetInstanceValues(GetInstanceValues());
    CopyPlotSettings(*clone, *this);

    if (FrontMount)
        clone->SetFrontMount(FrontMount->CloneFixture(project), WithoutUndo);
    if (Yoke)
        clone->SetYoke(Yoke->CloneFixture(project), WithoutUndo);

    clone->UpdateBeamSettings();
    clone->FitExternalAccessory();
    clone->ResetMechanicalState();
    return clone;
}

void LightingFixture::CopyInstanceFrom(const Object& sourceObject, bool takeIdentity) {
    const WriteGuard guard(GetDocument());
    Fixture::CopyInstanceFrom(sourceObject, takeIdentity);
    const LightingFixture* source = AsLightingFixture(&sourceObject);
    if (!source)
        return;

    if (source->SlotFrames) {
        SlotFrames.Set(source->SlotFrames->Clone(GetProject(), HasFilterSlot, HasGoboSlot), WithoutUndo);
        UpdateSlotFrames();
    }
    SetInstanceValues(source->GetInstanceValues());
    ApplyOpticsSettings();

    CopyControlSettings(*this, *source);
    CopyOpticsChoice(*this, *source);
    CopyProperties(*this, *source, &LightingFixture::ThrowsLightOverride, &LightingFixture::SpillLighting);
    VideoStream.Set(source->VideoStream.Get(), WithUndo);
    DisplayTestCard.Set(source->DisplayTestCard.Get(), WithUndo);
    if (takeIdentity)
        CopyEditedWheels(*this, *source);
    CopyPassiveAccessories(*this, *source);
    CopyPlotSettings(*this, *source);

    for (const auto mount : {&LightingFixture::FrontMount, &LightingFixture::Yoke}) {
        if (const LightingFixture* theirs = (source->*mount).Get()) {
            auto accessory = theirs->CloneFixture(GetProject());
            accessory->CopyInstanceFrom(*theirs, takeIdentity);
            SetAccessory(this->*mount, std::move(accessory), WithoutUndo);
        }
    }

    UpdateBeamSettings();
    BuildMechanicalParameters();
    FitExternalAccessory();
}

} // namespace Model::Base
