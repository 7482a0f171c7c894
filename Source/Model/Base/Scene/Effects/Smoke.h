#pragma once

#include "Model/Base/Project/PatchLevelMemory.h"
#include "Model/Base/Project/UniversePatchable.h"
#include "Model/Base/Scene/Objects/Object.h"

namespace Model::Base {

class Body;

/// A box of haze, centred on the object's origin, in which beams can be seen. Once it is patched, a console sets its
/// density and variation. It has no tree form.
class Smoke final : public Object, public UniversePatchable {
public:
    static constexpr NodeKind Kind = 0x420000;
    static constexpr PropertyId AutoSizeId = 0x420001;
    static constexpr PropertyId WidthId = 0x420002;
    static constexpr PropertyId HeightId = 0x420003;
    static constexpr PropertyId DepthId = 0x420004;
    static constexpr PropertyId DensityId = 0x420005;
    static constexpr PropertyId VariationId = 0x420006;
    static constexpr PropertyId DMXPatchId = 0x420007;
    static constexpr PropertyId BodyId = 0x420008;
    static constexpr PropertyId EdgeSoftnessId = 0x420009;
    static constexpr PropertyId ProjectId = 0x421000;

    /// The body is empty until `BuildBody`, which `Create` calls.
    explicit Smoke(Project* project);

    static std::unique_ptr<Smoke> Create(Project* project);

    /// The box places and sizes itself around the scene, whenever that changes.
    DocumentProperty<bool> AutoSize{*this, AutoSizeId};

    // Metres along x, y and z.
    DocumentProperty<float> Width{*this, WidthId, 10};
    DocumentProperty<float> Height{*this, HeightId, 10};
    DocumentProperty<float> Depth{*this, DepthId, 10};

    // From 0 to 1.
    DocumentProperty<float> Density{*this, DensityId, 0.15f};
    DocumentProperty<float> Variation{*this, VariationId, 0.75f};
    DocumentProperty<float> EdgeSoftness{*this, EdgeSoftnessId, 0.5f};

    UniversePatchProperty DMXPatch{*this, DMXPatchId, GetProject()};
    DocumentNodeProperty<Base::Body> Body;

    Vector3f GetSize() const { return {Width.Get(), Height.Get(), Depth.Get()}; }

    /// Reaches 4 m beyond the other objects at the sides, 5 m below them and 10 m above.
    void FitToProjectExtents(bool undoable);

    /// Makes the body a gridded box of the present size.
    void BuildBody();

    /// Acts on the channels that have changed since the last call. It takes the write lock.
    void UpdateFromLevels();

    Uuid GetPatchedIdentifier() const override { return GetIdentifier(); }
    UniversePatchProperty& GetPatch() override { return DMXPatch; }
    String GetManufacturerName() const override { return "Lumaret"; }
    String GetModelName() const override { return "Smoke"; }
    std::uint16_t GetChannelCount() const override { return ChannelCount; }
    String GetChannelName(std::uint16_t index) const override;

    /// The copy is unpatched, and has the default edge softness.
    std::unique_ptr<Selectable> Clone(Project* project) const override;
    void GetOperationFlags(OperationsMask& mask) const override;
    Box3f GetExtent(const ExtentQuery& query) const override;
    void Accept(ProjectVisitor& visitor) override;

    void Attach(DocumentNode* parent, bool fromUndo) override;
    void Detach(bool fromUndo) override;
    void NotifyChanged(PropertyId id, ChangeFlags flags) override;
    void OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;

    static std::unique_ptr<Smoke> ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                             Project* project);
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const override;

private:
    static constexpr std::uint16_t ChannelCount = 4;

    void ApplyLiveInput() override { UpdateFromLevels(); }

    DocumentNodeReferenceProperty<Project> m_projectReference; ///< Brings the news that the scene has changed.
    PatchLevelMemory<ChannelCount> m_lastLevels;
};

} // namespace Model::Base
