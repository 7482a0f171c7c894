#pragma once

#include "Model/Base/Bodies/Body.h"
#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Lighting/Shapes/LightSphere.h"

namespace Model::Base {

class FixtureAnnotation;
class RenderingSettings;

/// A glowing sphere, such as a bare bulb: one cell whose colour is mixed from a white and up to eight LEDs.
class LightingShape final : public Fixture {
public:
    using XyyColor = Core::Types::XyyColor;

    static constexpr NodeKind Kind = 0x440000;
    static constexpr PropertyId DiameterId = 0x440001;
    static constexpr PropertyId ThrowsLightId = 0x440002;
    static constexpr PropertyId LumenId = 0x440003;
    static constexpr PropertyId ColorTemperatureId = 0x440004;
    static constexpr PropertyId RenderBodyId = 0x440005;
    static constexpr PropertyId GeometryBodyId = 0x440006;
    static constexpr PropertyId PlotBlockId = 0x440008;
    static constexpr PropertyId RenderingSettingsId = 0x441000;

    /// `project` may be null.
    explicit LightingShape(Project* project);
    ~LightingShape() override;

    static std::unique_ptr<LightingShape> Create(Project* project) { return std::make_unique<LightingShape>(project); }

    /// Null for null, and for anything that is no lighting shape.
    static LightingShape* AsLightingShape(Selectable* selectable);
    static const LightingShape* AsLightingShape(const Selectable* selectable);

    DocumentProperty<float> Diameter{*this, DiameterId, 0.1f}; ///< Metres.
    DocumentProperty<bool> ThrowsLight{*this, ThrowsLightId, true};
    DocumentProperty<float> Lumen{*this, LumenId, 500};
    DocumentProperty<float> ColorTemperature{*this, ColorTemperatureId, 3200}; ///< Kelvin; 0 stands for 6600.

    // A smooth and a coarse sphere of radius 1. They get their models when the shape is attached.
    DocumentNodeProperty<Body> RenderBody;
    DocumentNodeProperty<Body> GeometryBody;

    DocumentNodeProperty<FixtureAnnotation> PlotBlock{*this, PlotBlockId}; ///< Never empty.
    DocumentNodeReferenceProperty<Base::RenderingSettings> RenderingSettings;

    // What the library says. It does not change once the shape is complete.

    bool UserEditable = false; ///< The size, the weight and the light are the user's and not the library's.
    XyyColor RedColor{0.6400745f, 0.3299705f, 0.2126f};
    XyyColor GreenColor{0.3f, 0.6f, 0.7152f};
    XyyColor BlueColor{0.1500166f, 0.0600066f, 0.0722f};
    std::vector<XyyColor> AuxiliaryColors; ///< The first five count.

    /// Never null. Any thread may ask.
    const Ref<LightSphere>& GetLightSphere() const { return m_sphere; }

    void ResetMechanicalState() override;
    void BuildControlSet(FixtureControlSet& set) const override;
    std::optional<Color> GetFeatureColor(Feature feature) const override;

    /// As the last update left it.
    std::optional<float> GetMechanicalValue(Feature feature, std::size_t index) const override;
    bool SetFeatureValue(Feature feature, std::size_t index, float value, bool direct,
                         UniverseFeedbackBuffer* feedback) override;

    Box3f GetExtent(const ExtentQuery& query) const override;
    Box3f GetBodyBounds(const Matrix4f& matrix) const override;
    void EnumerateGeometry(GeometrySink& sink) const override;
    void GetOperationFlags(OperationsMask& mask) const override;

    std::unique_ptr<Selectable> Clone(Project* project) const override;
    void CopyInstanceFrom(const Object& source, bool takeIdentity) override;

    void SetSelected(bool selected, bool includeAnnotation = false) override;
    void Accept(ProjectVisitor& visitor) override;
    bool AcceptChildren(ProjectVisitor& visitor) override;
    void NotifyChanged(PropertyId id, ChangeFlags flags) override;

    /// Both give null after an error, and the second also for an element of another name. The keyed form is only read.
    static std::unique_ptr<LightingShape> ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                                     Project* project);
    static std::unique_ptr<LightingShape> ReadBlockTree(ProjectDeserializationContext& context,
                                                        const BlockTree& element, Project* project);
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const override;

private:
    void OnMechanicsChanged(RealTime::Mechanical& mechanical) override;

    void CopyLightFrom(const LightingShape& source);
    void BuildMechanicalParameters();
    void RebuildBodies();
    void UpdatePlacement();
    void UpdateSphereThrowsLight() { m_sphere->SetThrowsLight(ThrowsLight.Get()); }
    Matrix4f GetSphereScaling() const;

    const Ref<LightSphere> m_sphere = MakeRef<LightSphere>();

    /// For the two that follow, which the mechanical thread uses.
    mutable std::mutex m_liveMutex;
    Matrix4f m_placement; ///< The transformation with the motion.
    RealTime::MechanicalState m_state;
};

} // namespace Model::Base
