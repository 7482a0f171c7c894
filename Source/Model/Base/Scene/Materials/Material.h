#pragma once

#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Base/Project/ProjectItem.h"
#include "Model/Base/Scene/Brokers/MediaStreamBroker.h"
#include "Model/Base/Scene/Materials/BodyShadingTextureStore.h"
#include "Model/Base/Scene/Materials/MaterialColor.h"

namespace Model::Base {

class TextureGenerator;

/// How a surface looks. The project's list holds one copy of a material and every object that wears it another, all
/// with one identifier. An edit of an attached copy changes them all, and gives them a new identifier that undo does
/// not take back.
class Material final : public ProjectItem, public BodyShadingTextureStore {
public:
    static constexpr NodeKind Kind = 0x2E0000;
    static constexpr PropertyId NameId = 0x2E0001;
    static constexpr PropertyId BaseColorId = 0x2E0002;
    static constexpr PropertyId ImageId = 0x2E0003;
    static constexpr PropertyId TextureGeneratorId = 0x2E0004;
    static constexpr PropertyId VideoStreamId = 0x2E0005;
    static constexpr PropertyId WidthId = 0x2E0006;
    static constexpr PropertyId HeightId = 0x2E0007;
    static constexpr PropertyId SmoothnessId = 0x2E0008;
    static constexpr PropertyId MetallicId = 0x2E0009;
    static constexpr PropertyId LuminanceId = 0x2E000A;
    static constexpr PropertyId TransparencyId = 0x2E000B;
    static constexpr PropertyId TintId = 0x2E000C;
    static constexpr PropertyId FrostId = 0x2E000D;

    /// Follows a change of any property but the name.
    static constexpr PropertyId ShadingChangedId = 0x2EF001;

    explicit Material(Project* project);
    ~Material() override;

    DocumentProperty<String> Name{*this, NameId};
    DocumentProperty<MaterialColor> BaseColor{*this, BaseColorId, MaterialColor::FromColor({200, 200, 200})};

    // The sources of the texture. Of those that are set the last one counts, even while it has no picture.
    DocumentProperty<Ref<ImageStoredImage>> Image{*this, ImageId};
    DocumentNodeReferenceProperty<Base::TextureGenerator> TextureGenerator{*this, TextureGeneratorId};
    DocumentProperty<MediaStreamBinding> VideoStream{*this, VideoStreamId};

    // What one repetition of the texture covers, in metres.
    DocumentProperty<float> Width{*this, WidthId, 1.0f};
    DocumentProperty<float> Height{*this, HeightId, 1.0f};

    DocumentProperty<float> Smoothness{*this, SmoothnessId, 0.2f};
    DocumentProperty<float> Metallic{*this, MetallicId};
    DocumentProperty<float> Luminance{*this, LuminanceId};       ///< Above 0 the surface glows.
    DocumentProperty<float> Transparency{*this, TransparencyId}; ///< Above 0 it lets light through.
    DocumentProperty<float> Tint{*this, TintId, 1.0f};
    DocumentProperty<float> Frost{*this, FrostId}; ///< Above 0 a transparent surface is frosted.

    // The library entry that the material came from. An edit clears the first three.
    Uuid LibraryIdentifier;
    std::int32_t LibraryRevision = 0;
    std::int32_t LibrarySchemeRevision = 0;
    std::int32_t LibrarySchemeRevisionRecognizedAtSave = 0;

    bool HasVideoStream() const;

    /// Whether any of the three sources is set.
    bool HasTexture() const;

    Ref<Core::Imaging::Image> GetTexture() const override;
    bool IsGeneratedTexture() const override;

    /// Follows `VideoStream` while the material is attached.
    MediaStreamBroker& GetBroker() const { return m_broker; }

    /// An unattached copy for `project`, which may be null. One with a new identity has no texture generator.
    std::unique_ptr<Material> Clone(Project* project, bool newIdentity = false) const;

    static std::unique_ptr<Material> ReadStream(StreamingContext& context, StreamReader& reader, Project* project);
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const;
    static std::unique_ptr<Material> ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                   Project* project);
    BlockTree* WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const;

    void Attach(DocumentNode* parent, bool fromUndo) override;
    void Detach(bool fromUndo) override;
    void NotifyChanged(PropertyId id, ChangeFlags flags) override;
    void OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;

private:
    class SynchronizationVisitor;

    /// Gives all copies a new identity and this one's value of the property, if `id` names one.
    void SynchronizeCopies(PropertyId id, ChangeFlags flags);
    void CopyIdentityFrom(const Material& source);
    void CopyPropertyFrom(const Material& source, PropertyId id, bool undoable);

    mutable MediaStreamBroker m_broker;
    bool m_isSynchronizing = false; ///< Set while it receives a value from another copy.
};

} // namespace Model::Base
