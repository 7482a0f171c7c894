/*
 * Builds one lighting fixture whose stored state is filled with distinctive values, so that a
 * stream which drops or swaps a field gives different bytes. Accessories and slot frames are
 * attached first, because later lines reach into them, and plain settings follow. The stream tests
 * write the result, read it back and also use its instance values as expected numbers, so a value
 * changed here can break them.
 */
#pragma once

#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Tools/Fixtures/GenericFixtures.h"

#include "Core/Imaging/Image.h"

namespace Model::Base {

/// A profile with both accessories, a gobo, a filter and photometric data, and no setting at its default.
inline std::unique_ptr<LightingFixture> CreateLoadedFixture(Project* project) {
    using namespace Tools::Fixtures;
    auto fixture = CreateProfile(project);
    fixture->SetFrontMount(CreateScroller(project), WithoutUndo);
    fixture->SetYoke(CreateMovingYoke(project), WithoutUndo);
    AddToSlot(*fixture, Filters::Amber);
    AddToSlot(*fixture, Gobos::ThreeFacetPrism);
    // Index 1 is the prism, because the amber filter was added before it; swapping the two
    // AddToSlot calls would make this line reach for the gobo of a filter.
    fixture->SlotFrames->Frames.GetAt(1)->Gobo->Image.Store(
        ImageStoredImage::FindOrCreate(Image::Create(2, 2, false), nullptr));

    LightingFixtureLightSource& source = *fixture->LightSources.GetAt(0);
    source.AuxiliaryColors = {{0.45f, 0.41f, 0.5f}};
    source.ActiveOptics.Store(2);
    source.Optics.GetAt(2)->MinFieldIesData =
        MakeRef<IesData>(1, std::vector{0.0f, 10.0f, 20.0f}, std::vector{0.0f}, std::vector{100.0f, 80.0f, 10.0f});

    fixture->PanTrim = 12;
    fixture->CyanFlagColor = FilterColor({0.2f, 0.3f, 0.4f}, 5000);
    // Pre-increment stores 1 to 4 in the limits and 5 in IntensityScale.
    float number = 0;
    for (auto* value : {&fixture->LimitPanStart, &fixture->LimitPanEnd, &fixture->LimitTiltStart,
                        &fixture->LimitTiltEnd, &fixture->IntensityScale})
        value->Store(++number);
    // Flipping instead of storing true moves a flag off its starting value whichever that is.
    for (auto* flag :
         {&fixture->InvertPan, &fixture->InvertTilt, &fixture->InvertPitch, &fixture->InvertZoom, &fixture->InvertIris,
          &fixture->InvertColorMix, &fixture->SimulateFocus, &fixture->DisplayTestCard, &fixture->ThrowsLightOverride,
          &fixture->SpillLighting, &fixture->PlotSymbolColorByFilter, &fixture->PlotSymbolShowOptics,
          &fixture->PlotSymbolShowWattage})
        flag->Store(!flag->Get());
    fixture->Circuit.Store("C7");
    fixture->VideoStream.Store({.StreamName = "VideoPlayers/Intro"});
    fixture->InternalAccessory.Store(LightingFixture::AccessoryTypes::Iris);
    fixture->ExternalAccessory.Store(LightingFixture::AccessoryTypes::Gitter);
    fixture->PlotSymbolUse.Store(LightingFixture::PlotSymbolUses::Always);
    fixture->PlotSymbolSnap.Store(LightingFixture::PlotSymbolSnaps::Degrees90);
    fixture->PlotSymbolFocus.Store("DSC");
    // HandWrittenFixture writes the same twenty numbers in the same order, so the two must change
    // together.
    fixture->SetInstanceValues(
        {30, 45, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, {0.1f, 0.2f, 0.3f, 0.4f}, {1, 2, 3, 4}, 15});
    return fixture;
}

} // namespace Model::Base
