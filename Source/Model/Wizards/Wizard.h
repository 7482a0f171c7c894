#pragma once

#include "Core/Types/Hash.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Objects/Object.h"
#include "Model/Wizards/WizardAnnotation.h"
#include "Model/Wizards/WizardPart.h"

#include <span>
#include <vector>

namespace Model::Base {
class BodyModelBuilder;
}

namespace Model::Wizards {

using Base::BodyModelBuilder;
using Base::DocumentProperty;

class WizardFields;

/// The stored type codes.
enum class WizardTypes : std::uint32_t {
    Actor = 0,
    Arch = 1,
    BlackBox = 2,
    Box = 3,
    Curtain = 4,
    Cylinder = 5,
    CylinderHull = 6,
    Panel = 7,
    FlatScreen = 8,
    Proscenium = 9,
    Speaker = 10,
    Staircase = 11,
    StageDeck = 12,
    SphereHull = 13,
    Triangle = 14,
};

/// What tells one class of wizard from another.
struct WizardClass {
    Base::NodeKind Kind;
    WizardTypes Type;
    const char* ElementName;
    // The properties that the bodies are made from.
    Base::PropertyId FirstShapeId;
    Base::PropertyId LastShapeId;
    /// Whether the bodies are made when the wizard is attached, or else when it is read or cloned.
    bool GeneratesOnAttach = false;
};

/// A piece of scenery whose bodies are made from a few parameters, in metres and degrees. Wizards with equal parameters
/// share their body models.
///
/// A class declares its parts and parameters, and says how they are stored, hashed and built. This base does the rest.
class Wizard : public Base::Object {
public:
    static constexpr Base::PropertyId LabelId = 0x1E0004;

    Base::DocumentNodeProperty<WizardAnnotation> Label;

    WizardTypes GetWizardType() const { return m_class.Type; }

    /// They never change.
    std::span<WizardPart* const> GetParts() const { return m_parts; }

    /// Gives every part its body model. A change of a parameter does so while the wizard is attached, so only code that
    /// makes a new wizard has to call it.
    virtual void Generate();

    /// How a material's texture lies on a part until the user moves it.
    virtual Matrix4f GetMaterialMappingTransformation(const Base::Material& material) const;

    std::unique_ptr<Selectable> Clone(Base::Project* project) const override;

    /// Takes the materials of any other wizard, part by part, and none of its parameters.
    void CopyPropertiesFrom(const Object& source) override;

    void Dump(const String& source, std::uint16_t indent) const override;
    void SetSelected(bool selected, bool includeAnnotation = false) override;
    bool AcceptChildren(Base::ProjectVisitor& visitor) override;
    void GetOperationFlags(Base::OperationsMask& mask) const override;
    Base::Box3f GetExtent(const Base::ExtentQuery& query) const override;
    void EnumerateGeometry(Base::GeometrySink& sink) const override;

    void TransformMaterialMapping(const Matrix4f& matrix, bool undoable) override;
    void SetMaterialMappingTransformation(const Matrix4f& matrix, bool undoable) override;
    void ResetMaterialMappingTransformation(bool undoable) override;
    Base::Box3f GetMaterialMappingExtent() const override;

    /// Both give null for a damaged record, and for a type code or an element name that no class has.
    static std::unique_ptr<Wizard> CreateFromStream(Base::ProjectDeserializationContext& context, StreamReader& reader,
                                                    Base::Project* project);
    static std::unique_ptr<Wizard> CreateFromBlockTree(Base::ProjectDeserializationContext& context,
                                                       const BlockTree& element, Base::Project* project);
    void WriteStream(Base::ProjectSerializationContext& context, StreamWriter& writer) const override;
    bool WriteBlockTree(Base::ProjectSerializationContext& context, BlockTree& parent) const override;

    /// Null for an unknown type.
    static std::unique_ptr<Wizard> Create(WizardTypes type, Base::Project* project);

    void NotifyChanged(Base::PropertyId id, Base::ChangeFlags flags) override;
    void OnNodeChanged(Base::DocumentNode& node, Base::PropertyId id, Base::ChangeFlags flags) override;

protected:
    using PartProperty = Base::DocumentNodeProperty<WizardPart>;
    using Appearances = WizardPart::Appearances;
    static constexpr bool GeneratesOnAttach = true;

    Wizard(Base::Project* project, const WizardClass& wizardClass);

    /// Names what is stored, in the order of the stream.
    virtual void ListFields(WizardFields& fields) = 0;

    /// Over all that the part's body is made from. Files hold no such hash, but it must differ between all classes.
    virtual std::uint32_t GetParameterHash(const WizardPart& part) const = 0;

    virtual void BuildPart(BodyModelBuilder& builder, const WizardPart& part) const = 0;

    /// Whether the edges between the part's coplanar triangles are hidden once it is built.
    virtual bool RefinesEdges(const WizardPart&) const { return true; }

    /// For a part's property to start with. The parts are in the order of these calls.
    std::unique_ptr<WizardPart> AddPart(std::uint32_t partId, WizardPart::Appearances appearance,
                                        const WizardPart::Surface& surface = {});

    /// The body of a class's `Accept`.
    template <typename Class>
    static void AcceptAs(Class& wizard, Base::ProjectVisitor& visitor) {
        if (visitor.Matches(wizard))
            visitor.Visit(wizard);
    }

    /// Mixes numbers and the values of properties into `hash`, one at a time.
    template <typename... Values>
    static std::uint32_t HashAll(std::uint32_t hash, const Values&... values) {
        const auto mix = [&](const auto& value) {
            if constexpr (requires { value.Get(); })
                Core::Types::SuperFastHashAccumulate(hash, value.Get());
            else
                Core::Types::SuperFastHashAccumulate(hash, value);
        };
        (mix(values), ...);
        return hash;
    }

    /// A count that a file may have made absurd: 0 when it is negative, is no number, or asks for too many triangles.
    static int LimitCount(double count, double trianglesEach, double otherTriangles = 0);

private:
    WizardFields GetFields() const;
    std::vector<WizardPart*> GetMappedParts() const;
    void GenerateUnlessOnAttach();
    void ReadBaseBlockTree(StreamingContext& context, const BlockTree& element);
    void WriteBaseBlockTree(StreamingContext& context, BlockTree& element) const;
    void WriteStreamHeader(StreamWriter& writer) const;

    const WizardClass& m_class;
    std::vector<WizardPart*> m_parts;
};

} // namespace Model::Wizards
