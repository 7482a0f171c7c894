/*
 * Builds an LED tile as a flat face in front of a cabinet, and picks the masks that stand for its
 * pixels. The cabinet is a solid box or a frame with ribs, depending on the frame and rib sizes.
 * Generate updates the masks from the pixel sizes before the base class does its work, so pixel
 * values need no place in the mesh or its hash.
 */
#include "Model/Wizards/Scenery/Panel.h"

#include "Core/Imaging/Image.h"
#include "Model/Base/Project/Project.h"
#include "Model/Wizards/PanelMaskTextureCache.h"
#include "Model/Wizards/WizardFaces.h"
#include "Model/Wizards/WizardFields.h"

#include <cmath>

namespace Model::Wizards {

void Panel::ListFields(WizardFields& fields) {
    constexpr FileVersion FirstWithFrames = 220000002;
    fields.Add("Editable", Editable).Since(FirstWithFrames);
    fields.Add("LibraryIdentifier", LibraryIdentifier);
    fields.Add("LibraryRevision", LibraryRevision);
    fields.Add("LibrarySchemeRevision", LibrarySchemeRevision);
    fields.Add("LibrarySchemeRevisionRecognizedAtSave", LibrarySchemeRevisionRecognizedAtSave);
    fields.Add("Make", Make);
    fields.Add("Name", Name);
    fields.Add("Width", Width);
    fields.Add("FrameWidth", FrameWidth).Since(FirstWithFrames);
    fields.Add("RibWidth", RibWidth).Since(FirstWithFrames);
    fields.Add("Height", Height);
    fields.Add("FrameHeight", FrameHeight).Since(FirstWithFrames);
    fields.Add("RibHeight", RibHeight).Since(FirstWithFrames);
    fields.Add("Depth", Depth);
    fields.Add("PixelPitch", PixelPitch);
    fields.Add("PixelWidth", PixelWidth);
    fields.Add("PixelHeight", PixelHeight);
    fields.Add("PixelStripGapWidth", PixelStripGapWidth).Since(FirstWithFrames);
    fields.Add("PixelStripGapHeight", PixelStripGapHeight).Since(FirstWithFrames);
    fields.Add("Luminance", Luminance);
    fields.Add("Intensity", Intensity);
    fields.Add("Weight", Weight);
    fields.Add("Rating", Rating);
    fields.AddMaterial("Material", *Front);
}

std::uint32_t Panel::GetParameterHash(const WizardPart& part) const {
    constexpr std::uint32_t Seed = 0xEBAE58FA;
    return HashAll(Seed, Width, FrameWidth, RibWidth, Height, FrameHeight, RibHeight, Depth, part.GetPartId());
}

void Panel::BuildPart(BodyModelBuilder& builder, const WizardPart& part) const {
    if (part.GetPartId() == CabinetId)
        return AddCabinet(builder);
    // Keeps the face clear of the cabinet's front, which would otherwise lie in the same plane. At
    // the default depth the face is at z = 0.04 + 0.002.
    constexpr float FaceLift = 0.002f;
    const float width = Width.Get(), height = Height.Get();
    const float x = width / 2, y = height / 2, z = Depth.Get() / 2 + FaceLift;
    builder.AddQuad({{{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}}},
                    {{{0, 0}, {width, 0}, {width, height}, {0, height}}});
}

void Panel::AddCabinet(BodyModelBuilder& builder) const {
    const float width = Width.Get(), height = Height.Get(), depth = Depth.Get();
    const float frameWidth = FrameWidth.Get(), frameHeight = FrameHeight.Get();
    const float ribWidth = RibWidth.Get(), ribHeight = RibHeight.Get();
    if (frameWidth == 0 && frameHeight == 0 && ribWidth == 0 && ribHeight == 0)
        return builder.AddBox({width, height, depth});

    // Negating the centre gives the opposite bar, as the cabinet is centred on the origin.
    const auto addPair = [&](const Vector3f& center, const Vector3f& size) {
        AddBoxAt(builder, center, size);
        AddBoxAt(builder, -center, size);
    };
    // The upper and lower bars take the full width, so the side bars and the upright rib fit
    // between them without overlapping.
    const float innerWidth = width - 2 * frameWidth;
    const float innerHeight = height - 2 * frameHeight;
    const float halfRib = (innerWidth - ribWidth) / 2;
    if (frameHeight > 0)
        addPair({0, (height - frameHeight) / 2, 0}, {width, frameHeight, depth});
    if (frameWidth > 0)
        addPair({-(width - frameWidth) / 2, 0, 0}, {frameWidth, innerHeight, depth});
    if (ribWidth > 0)
        builder.AddBox({ribWidth, innerHeight, depth});
    // An upright rib splits the level one in two. With an inner width of 0.36 and a rib of 0.04,
    // each half is 0.16 long and centred at 0.1, so it runs from the rib's edge at 0.02 to the
    // frame at 0.18.
    if (ribHeight > 0 && ribWidth != 0)
        addPair({ribWidth / 2 + halfRib / 2, 0, 0}, {halfRib, ribHeight, depth});
    else if (ribHeight > 0)
        builder.AddBox({innerWidth, ribHeight, depth});
}

// Without a project there is no cache, and the masks and the fill fraction keep their former
// values.
void Panel::Generate() {
    if (Base::Project* project = GetProject())
        UpdateMasks(*project->GetPanelMaskTextureCache());
    Wizard::Generate();
}

Vector2f Panel::GetPixelCounts() const {
    const auto count = [&](float size) {
        // By default 0.4 / 0.0111 = 36.04 gives 36 pixels. A pitch of 0 leads to infinity or NaN
        // and a negative one to a negative number, and the range check turns each of these into 0.
        const float pixels = std::trunc(size / PixelPitch.Get());
        return pixels > 0 && pixels < 0x1p32f ? pixels : 0;
    };
    return {count(Width.Get()), count(Height.Get())};
}

void Panel::UpdateMasks(PanelMaskTextureCache& cache) {
    constexpr float SmallestFillFraction = 0x1p-14f;
    const Vector2f counts = GetPixelCounts();
    // A cell is the face divided by the whole count, not the pitch, so the mask fits a whole
    // number of times. By default a cell is 0.4 / 36 = 0.0111 wide, of which a pixel takes 0.45
    // across and 0.225 up.
    const auto shareOfCell = [&](float width, float height) {
        return Vector2f(counts.x > 0 ? width / (Width.Get() / counts.x) : 0,
                        counts.y > 0 ? height / (Height.Get() / counts.y) : 0);
    };

    const Vector2f pixel = shareOfCell(PixelWidth.Get(), PixelHeight.Get());
    m_pixelMask.Mask = cache.Get(PanelMaskTexture::Kinds::Pixel, pixel.x, pixel.y);
    // About 0.1 by default. The lower bound holds the fraction above 0 even when no pixel fits and
    // both shares are 0.
    m_fillFraction = std::max(SmallestFillFraction, pixel.x * pixel.y);

    const bool hasGaps = PixelStripGapWidth.Get() > 0 || PixelStripGapHeight.Get() > 0;
    const Vector2f gap = shareOfCell(PixelStripGapWidth.Get(), PixelStripGapHeight.Get());
    m_stripMask.Mask = hasGaps ? cache.Get(PanelMaskTexture::Kinds::StripGap, gap.x, gap.y) : nullptr;
}

// Shifts the mapping's origin from the centre to the corner at (-width / 2, -height / 2), after
// the base class has applied its own mapping.
Matrix4f Panel::GetMaterialMappingTransformation(const Base::Material& material) const {
    return Wizard::GetMaterialMappingTransformation(material) *
           Matrix4f::Translation(-Width.Get() / 2, -Height.Get() / 2, 0);
}

} // namespace Model::Wizards
