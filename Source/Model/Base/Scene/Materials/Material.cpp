/*
 * Keeps the copies of a material alike and chooses the picture it is shaded with. An edit reaches
 * NotifyChanged, or OnReferencedNodeChanged for the texture generator, and both lead to
 * SynchronizeCopies. That gives this copy a new identifier and sends a visitor through the
 * project, which hands identity and value to each copy it meets with the old identifier. The
 * broker follows the video stream between Attach and Detach.
 */
#include "Model/Base/Scene/Materials/Material.h"

#include "Core/Imaging/Image.h"
#include "Model/Base/Bodies/ImageStore.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"

namespace Model::Base {

namespace {

// Equals no property identifier of a material, so a synchronization with it passes on the identity
// alone.
constexpr PropertyId NoProperty = 0;

// Clone and CopyPropertyFrom both run through this list. A new factor that is missing here would
// be neither cloned nor synchronized.
constexpr DocumentProperty<float> Material::*ShadingFactors[] = {
    &Material::Width,     &Material::Height,       &Material::Smoothness, &Material::Metallic,
    &Material::Luminance, &Material::Transparency, &Material::Tint,       &Material::Frost};

bool IsShadingProperty(PropertyId id) {
    // Relies on the identifiers from BaseColor to Frost being consecutive. The name lies just
    // below the range and ShadingChangedId far above it.
    return id >= Material::BaseColorId && id <= Material::FrostId;
}

} // namespace

/// Hands an edit on to the other materials that had the source's identifier.
class Material::SynchronizationVisitor final : public ProjectVisitor {
public:
    SynchronizationVisitor(const Material& source, const Uuid& oldIdentifier, PropertyId id, bool undoable)
        : m_source(source), m_oldIdentifier(oldIdentifier), m_id(id), m_undoable(undoable) {}

    using ProjectVisitor::Visit;
    void Visit(Material& material) override {
        if (&material == &m_source || material.GetIdentifier() != m_oldIdentifier)
            return;
        // Setting the value notifies the receiving copy as an edit would. Without the flag it
        // would start a synchronization of its own and take yet another identifier.
        material.m_isSynchronizing = true;
        material.CopyIdentityFrom(m_source);
        material.CopyPropertyFrom(m_source, m_id, m_undoable);
        material.m_isSynchronizing = false;
    }

private:
    const Material& m_source;
    // Held by value, because the source gets its new identifier before the visitor runs.
    Uuid m_oldIdentifier;
    PropertyId m_id;
    bool m_undoable;
};

Material::Material(Project* project) : ProjectItem(project, Kind) {}

Material::~Material() = default;

bool Material::HasVideoStream() const {
    return VideoStream.Get().IsBound();
}

bool Material::HasTexture() const {
    return HasVideoStream() || TextureGenerator || Image.Get();
}

Ref<Core::Imaging::Image> Material::GetTexture() const {
    if (HasVideoStream())
        return m_broker.GetFrame();
    if (TextureGenerator)
        return TextureGenerator->GetImage();
    return Image.Get() ? Image.Get()->GetImage() : nullptr;
}

bool Material::IsGeneratedTexture() const {
    // Must follow the precedence in GetTexture: with both a stream and a generator set, the
    // picture is a video frame and this is false.
    return !HasVideoStream() && TextureGenerator;
}

std::unique_ptr<Material> Material::Clone(Project* project, bool newIdentity) const {
    auto clone = std::make_unique<Material>(project);
    if (!newIdentity) {
        clone->CopyIdentityFrom(*this);
        clone->LibrarySchemeRevisionRecognizedAtSave = LibrarySchemeRevisionRecognizedAtSave;
    }

    clone->Name.Store(Name.Get());
    clone->BaseColor.Store(BaseColor.Get());
    // The image goes through the target project's store, while the other values are copied as they
    // are.
    clone->Image.Store(ImageStoredImage::Rebind(Image.Get(), ImageStore::Of(project)));
    clone->VideoStream.Store(VideoStream.Get());
    for (const auto factor : ShadingFactors)
        ((*clone).*factor).Store((this->*factor).Get());

    if (TextureGenerator && project && !newIdentity) {
        // Within one project the clone refers to the same generator. For another project the
        // counterpart is looked up by identifier, since the source's generator belongs to its own
        // project.
        auto* generator = project == GetProject()
                              ? TextureGenerator.Get()
                              : project->TextureGenerators.FindByIdentifier(TextureGenerator->GetIdentifier());
        clone->TextureGenerator.Set(generator, WithoutUndo);
    }
    return clone;
}

void Material::Attach(DocumentNode* parent, bool fromUndo) {
    ProjectItem::Attach(parent, fromUndo);
    // NotifyChanged passes no stream to the broker while the material is unattached, so the
    // current one is handed over here.
    m_broker.SetStream(VideoStream.Get());
}

void Material::Detach(bool fromUndo) {
    ProjectItem::Detach(fromUndo);
    m_broker.SetStream({});
}

void Material::NotifyChanged(PropertyId id, ChangeFlags flags) {
    if (id == NameId || IsShadingProperty(id))
        SynchronizeCopies(id, flags);
    if (IsAttached() && id == VideoStreamId)
        m_broker.SetStream(VideoStream.Get());
    ProjectItem::NotifyChanged(id, flags);
    // This calls the method again with an identifier outside the shading range, so it goes no
    // deeper.
    if (IsAttached() && IsShadingProperty(id))
        NotifyChanged(ShadingChangedId, flags);
}

void Material::OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    // A layout change lies in the generator and not in a property of the material, so the copies
    // need only a new identity. If several copies are told in turn, each round renames them all
    // and they still end with one identifier.
    if (Base::TextureGenerator::IsLayoutChange(id))
        SynchronizeCopies(NoProperty, flags);
    ProjectItem::OnReferencedNodeChanged(node, id, flags);
}

void Material::SynchronizeCopies(PropertyId id, ChangeFlags flags) {
    // Stops a copy that is just receiving a value, and changes that come from undo, from starting
    // a new round.
    if (!IsAttached() || !GetProject() || m_isSynchronizing || flags.FromUndo)
        return;

    // The old identifier must be captured before the next line replaces it, as it is how the
    // visitor recognises the copies.
    SynchronizationVisitor visitor(*this, GetIdentifier(), id, flags.Undoable);
    SetIdentifier(Uuid::Create());
    // An edited material no longer equals its library entry. These fields are cleared before the
    // visit because CopyIdentityFrom carries them to the copies.
    LibraryIdentifier = {};
    LibraryRevision = 0;
    LibrarySchemeRevision = 0;
    GetProject()->Accept(visitor);
}

void Material::CopyIdentityFrom(const Material& source) {
    SetIdentifier(source.GetIdentifier());
    LibraryIdentifier = source.LibraryIdentifier;
    LibraryRevision = source.LibraryRevision;
    LibrarySchemeRevision = source.LibrarySchemeRevision;
}

void Material::CopyPropertyFrom(const Material& source, PropertyId id, bool undoable) {
    const auto copyIfNamed = [&](auto... properties) {
        const auto copy = [&](auto property) {
            // At most one property has the identifier, so a single value is copied. Set is given
            // the edit's undoable flag, so the copies treat undo as the source does.
            if ((this->*property).GetId() == id)
                (this->*property).Set((source.*property).Get(), undoable);
        };
        (copy(properties), ...);
    };
    copyIfNamed(&Material::Name, &Material::BaseColor, &Material::Image, &Material::TextureGenerator,
                &Material::VideoStream);
    for (const auto factor : ShadingFactors)
        copyIfNamed(factor);
}

} // namespace Model::Base
