#pragma once

#include "Model/Base/Scene/Materials/BodyShadingTextureStore.h"
#include "Model/Wizards/Wizard.h"

namespace Model::Wizards {

class PanelMaskTextureCache;

/// A tile of an LED wall, centred on the origin and facing +z. Its pixels are no geometry, but two masks that the
/// renderer repeats across the face.
class Panel final : public Wizard {
public:
    /// Holds a mask for the renderer, or none.
    struct ImageTextureStore final : Base::BodyShadingTextureStore {
        Ref<Image> Mask;

        Ref<Image> GetTexture() const override { return Mask; }
        bool IsGeneratedTexture() const override { return false; }
    };

    static constexpr Base::NodeKind Kind = 0x270000;
    enum : Base::PropertyId {
        FrontId = Kind + 1,
        CabinetId,
        MakeId,
        NameId,
        WidthId,
        FrameWidthId,
        RibWidthId,
        HeightId,
        FrameHeightId,
        RibHeightId,
        DepthId,
        PixelPitchId,
        PixelWidthId,
        PixelHeightId,
        PixelStripGapWidthId,
        PixelStripGapHeightId,
        LuminanceId,
        IntensityId,
        RatingId,
        WeightId
    };
    static constexpr WizardClass Class{Kind,    WizardTypes::Panel,    "Panel",
                                       WidthId, PixelStripGapHeightId, GeneratesOnAttach};

    explicit Panel(Base::Project* project) : Wizard(project, Class) {}

    PartProperty Front{*this, FrontId, AddPart(FrontId, Appearances::MappedMaterial)};
    PartProperty Cabinet{*this, CabinetId, AddPart(CabinetId, Appearances::Color, {{21, 21, 21}, 0.65f, 0.95f})};

    DocumentProperty<String> Make{*this, MakeId};
    DocumentProperty<String> Name{*this, NameId};
    DocumentProperty<float> Width{*this, WidthId, 0.4f};
    DocumentProperty<float> FrameWidth{*this, FrameWidthId}; ///< Of the bars at the sides.
    DocumentProperty<float> RibWidth{*this, RibWidthId};     ///< Of the upright rib.
    DocumentProperty<float> Height{*this, HeightId, 0.4f};
    DocumentProperty<float> FrameHeight{*this, FrameHeightId};
    DocumentProperty<float> RibHeight{*this, RibHeightId};
    DocumentProperty<float> Depth{*this, DepthId, 0.08f};
    DocumentProperty<float> PixelPitch{*this, PixelPitchId, 0.0111f};
    DocumentProperty<float> PixelWidth{*this, PixelWidthId, 0.005f};
    DocumentProperty<float> PixelHeight{*this, PixelHeightId, 0.0025f};
    DocumentProperty<float> PixelStripGapWidth{*this, PixelStripGapWidthId};
    DocumentProperty<float> PixelStripGapHeight{*this, PixelStripGapHeightId};
    DocumentProperty<float> Luminance{*this, LuminanceId, 5000}; ///< Nits, averaged over the face.
    DocumentProperty<float> Intensity{*this, IntensityId, 1};
    DocumentProperty<float> Rating{*this, RatingId, 400}; ///< Watts.
    DocumentProperty<float> Weight{*this, WeightId, 10};  ///< Kilograms.

    // The library entry that the panel came from.
    bool Editable = false;
    Uuid LibraryIdentifier;
    std::int32_t LibraryRevision = 0;
    std::int32_t LibrarySchemeRevision = 0;
    std::int32_t LibrarySchemeRevisionRecognizedAtSave = 0;

    /// The whole pixels across and up the face; 0 when none fits, or when the pitch makes no sense.
    Vector2f GetPixelCounts() const;

    /// The share of the face that is lit, above 0.
    float GetFillFraction() const { return m_fillFraction; }
    const ImageTextureStore& GetPixelMaskStore() const { return m_pixelMask; }
    const ImageTextureStore& GetStripMaskStore() const { return m_stripMask; }

    void Generate() override;

    /// The picture starts at the lower left corner of the face.
    Matrix4f GetMaterialMappingTransformation(const Base::Material& material) const override;

    /// The keyed form is only read.
    bool WriteBlockTree(Base::ProjectSerializationContext&, BlockTree&) const override { return false; }

    void Accept(Base::ProjectVisitor& visitor) override { AcceptAs(*this, visitor); }

private:
    void ListFields(WizardFields& fields) override;
    std::uint32_t GetParameterHash(const WizardPart& part) const override;
    void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const override;

    void UpdateMasks(PanelMaskTextureCache& cache);
    void AddCabinet(BodyModelBuilder& builder) const;

    float m_fillFraction = 1;
    ImageTextureStore m_pixelMask;
    ImageTextureStore m_stripMask;
};

} // namespace Model::Wizards
