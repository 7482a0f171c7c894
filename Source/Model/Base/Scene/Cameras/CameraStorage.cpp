/*
 * Reads and writes a camera in two forms, a binary stream and a block tree with named keys. The
 * stream has no names, so `ReadStream` and `WriteStream` must handle the same fields in the same
 * order and under the same version conditions. The block tree holds fewer settings and finds them
 * by key. Both readers fill a newly created camera, whose defaults stand for what the data does
 * not provide, except for fill lighting, which they turn off.
 */
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Scene/Cameras/Camera.h"

namespace Model::Base {

namespace {

// Each is the first file version with the changed layout, so a file of exactly that version
// already has it.
constexpr FileVersion FirstWithFillLighting = 230000019;
constexpr FileVersion FirstWithAmbientColor = 230000020;
constexpr FileVersion FirstWithClampToSRgb = 230000023;
constexpr FileVersion FirstWithoutReservedByte = 240000008;
constexpr FileVersion FirstWithHueClamp = 240000016;
constexpr FileVersion FirstWithWhiteBalance = 2019000009;

// Caps only the upper end: 5000 becomes 2000. The comparison is written so that NaN fails it and
// becomes 2000 too.
float LimitFocalDistance(float stored) {
    return stored <= Camera::MaximumFocalDistance ? stored : Camera::MaximumFocalDistance;
}

} // namespace

std::unique_ptr<Camera> Camera::ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                           Project* project) {
    auto camera = Create(project);
    const bool wasReset = camera->ReadObjectPart(context, reader);
    // The distance is read even after a reset, since its bytes have to be consumed. It is then
    // dropped and the new camera's 20 m stay.
    if (const auto distance = reader.Read<float>(); !wasReset)
        camera->SetFocalDistance(LimitFocalDistance(distance));
    LoadAll(reader, camera->VerticalFieldOfView, camera->AspectRatio);
    // The value is discarded, but skipping the read would shift every field after it.
    // `WriteStream` puts a zero there for the same versions.
    if (context.Version() < FirstWithoutReservedByte)
        reader.Read<std::uint8_t>();
    camera->ClampToSRgb.LoadSince(FirstWithClampToSRgb, context, reader);
    camera->WhiteBalance.LoadSince(FirstWithWhiteBalance, context, reader);
    camera->HueClamp.LoadSince(FirstWithHueClamp, context, reader);
    LoadAll(reader, camera->BloomAmount, camera->LaserFlickerEffect);
    // Without stored values fill lighting has to be turned off explicitly, because a new camera
    // has it on.
    if (context.Version() >= FirstWithFillLighting)
        LoadAll(reader, camera->FillLighting, camera->FillLightingAdjustment);
    else
        camera->FillLighting.Store(false);
    camera->AmbientLighting.Load(reader);
    camera->AmbientLightingColor.LoadSince(FirstWithAmbientColor, context, reader);
    LoadAll(reader, camera->AutomaticExposure, camera->Exposure_v2);
    camera->DMXPatch.ReadBinary(context, reader);
    LoadAll(reader, camera->PatchMode, camera->PatchPrecision);
    // Failure is judged once, after the last field, so the reads above do not check for it one by
    // one.
    return UnlessFailed(std::move(camera), context, reader);
}

std::unique_ptr<Camera> Camera::ReadSelectable(ProjectDeserializationContext& context, StreamReader& reader,
                                               Project* project) {
    // Consumes the two kind codes that `ReadStream` expects to be gone. The second one is read
    // only if the first says that an object follows.
    const auto selectableKind = reader.Read<SelectableKinds>();
    if (selectableKind == SelectableKinds::Object && reader.Read<ObjectKinds>() == ObjectKinds::Camera)
        return ReadStream(context, reader, project);
    context.SetError();
    return nullptr;
}

// The version is that of the file being written, so an older layout can be produced as well. A
// field added here needs its counterpart at the same place in `ReadStream`.
void Camera::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    WriteStreamHeader(writer);
    WriteObjectPart(context, writer);
    writer.Write(GetFocalDistance());
    SaveAll(writer, VerticalFieldOfView, AspectRatio);
    if (context.Version() < FirstWithoutReservedByte)
        writer.Write(std::uint8_t{0});
    ClampToSRgb.SaveSince(FirstWithClampToSRgb, context, writer);
    WhiteBalance.SaveSince(FirstWithWhiteBalance, context, writer);
    HueClamp.SaveSince(FirstWithHueClamp, context, writer);
    SaveAll(writer, BloomAmount, LaserFlickerEffect);
    // Earlier versions get nothing here, and the reader then turns fill lighting off.
    if (context.Version() >= FirstWithFillLighting)
        SaveAll(writer, FillLighting, FillLightingAdjustment);
    AmbientLighting.Save(writer);
    AmbientLightingColor.SaveSince(FirstWithAmbientColor, context, writer);
    SaveAll(writer, AutomaticExposure, Exposure_v2);
    DMXPatch.WriteBinary(context, writer);
    SaveAll(writer, PatchMode, PatchPrecision);
}

std::unique_ptr<Camera> Camera::ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& element,
                                              Project* project) {
    if (element.Name() != "Camera")
        return nullptr;

    auto camera = Create(project);
    // As in the stream, a reset leaves the default distance. A missing key does so too.
    if (const bool wasReset = camera->ReadObjectPart(context, element); !wasReset) {
        if (const auto distance = element.Find<float>(context, "FocalDistance"))
            camera->SetFocalDistance(LimitFocalDistance(*distance));
    }
    camera->VerticalFieldOfView.Load(context, element, "VerticalFieldOfView");
    camera->AspectRatio.Load(context, element, "AspectRatio");
    // `BloomEffect` is an on/off switch that becomes an amount of 0.1 or 0. It has to come before
    // `BloomAmount`, so that the exact amount wins when an element has both. `WriteBlockTree`
    // writes only the amount.
    if (bool hasBloom = false; element.GetBool(context, "BloomEffect", hasBloom))
        camera->BloomAmount.Store(hasBloom ? DefaultBloomAmount : 0);
    camera->BloomAmount.Load(context, element, "BloomAmount");
    camera->LaserFlickerEffect.LoadBool32(context, element, "LaserFlickerEffect");
    camera->AmbientLighting.Load(context, element, "AmbientLighting");
    camera->AutomaticExposure.Load(context, element, "AutomaticExposure");
    camera->Exposure_v2.Load(context, element, "Exposure_v2");
    camera->DMXPatch.ReadDMXPatchKeys(context, element);
    camera->PatchMode.Load(context, element, "PatchMode");
    camera->PatchPrecision.Load(context, element, "PatchPrecision");
    // The block tree has no key for fill lighting, so it is off, as in streams without it. The
    // colour clamps, the white balance and the ambient colour have no key either and keep their
    // defaults.
    camera->FillLighting.Store(false);
    return UnlessFailed(std::move(camera), context);
}

// The keys must match those in `ReadBlockTree`. The order matters less here, as values are found
// by name.
bool Camera::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("Camera");
    WriteObjectPart(context, element);
    element.Put(context, "FocalDistance", GetFocalDistance());
    VerticalFieldOfView.Save(context, element, "VerticalFieldOfView");
    AspectRatio.Save(context, element, "AspectRatio");
    BloomAmount.Save(context, element, "BloomAmount");
    LaserFlickerEffect.SaveBool32(context, element, "LaserFlickerEffect");
    AmbientLighting.Save(context, element, "AmbientLighting");
    AutomaticExposure.Save(context, element, "AutomaticExposure");
    Exposure_v2.Save(context, element, "Exposure_v2");
    DMXPatch.WriteDMXPatchKeys(context, element);
    PatchMode.Save(context, element, "PatchMode");
    PatchPrecision.Save(context, element, "PatchPrecision");
    // False on failure, by which time the element has already been added to the parent.
    return UnlessFailed(element, context) != nullptr;
}

} // namespace Model::Base
