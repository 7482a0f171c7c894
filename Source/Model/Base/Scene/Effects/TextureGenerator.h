#pragma once

#include "Model/Base/Project/Universe.h"
#include "Model/Base/Project/UniversePatchable.h"

#include <mutex>

namespace Model::Base {

/// Turns DMX levels into a texture for materials: a matrix of cells, numbered row by row, of 2 by 2 pixels each. It
/// draws on the thread that delivers the levels, under a lock of its own.
class TextureGenerator final : public ProjectItem, public UniversePatchable {
public:
    /// The channels of a cell. Any other value counts as one channel without a name.
    enum class PatchModes : std::int32_t { Dimmer = 0, RGB = 1, WRGB = 2 };

    static constexpr NodeKind Kind = 0x470000;
    static constexpr PropertyId MatrixColumnsId = 0x470001;
    static constexpr PropertyId MatrixRowsId = 0x470002;
    static constexpr PropertyId PatchId = 0x470003;
    static constexpr PropertyId PatchModeId = 0x470004;

    /// Whether the change gives the generator a new identifier, and so the materials that use it.
    static constexpr bool IsLayoutChange(PropertyId id) {
        return id == MatrixColumnsId || id == MatrixRowsId || id == PatchModeId;
    }

    explicit TextureGenerator(Project* project);
    ~TextureGenerator() override;

    static std::unique_ptr<TextureGenerator> Create(Project* project);

    /// Both are stored as they are, and held to 1 to 255 where they are used.
    DocumentProperty<std::int32_t> MatrixColumns{*this, MatrixColumnsId, 1};
    DocumentProperty<std::int32_t> MatrixRows{*this, MatrixRowsId, 1};
    UniversePatchProperty Patch{*this, PatchId, GetProject()};
    DocumentProperty<PatchModes> PatchMode{*this, PatchModeId, PatchModes::RGB};

    /// The copy is unpatched.
    std::unique_ptr<TextureGenerator> Clone(Project* project, bool newIdentity) const;

    /// Null until the generator is attached, and all zero until a level changes. Any thread may ask.
    Ref<Image> GetImage() const;

    /// Takes the patched levels, and redraws the image if they have changed.
    void UpdateFromLevels();

    Uuid GetPatchedIdentifier() const override { return GetIdentifier(); }
    UniversePatchProperty& GetPatch() override { return Patch; }
    String GetManufacturerName() const override { return "Lumaret"; }
    String GetModelName() const override { return "Texture Generator"; }
    std::uint16_t GetChannelCount() const override;
    String GetChannelName(std::uint16_t index) const override;

    void Attach(DocumentNode* parent, bool fromUndo) override;
    void Detach(bool fromUndo) override;
    void NotifyChanged(PropertyId id, ChangeFlags flags) override;
    void OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;

    static std::unique_ptr<TextureGenerator> ReadStream(StreamingContext& context, StreamReader& reader,
                                                        Project* project);
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;

private:
    struct Layout;

    Layout GetLayout() const;

    /// Starts afresh after a change of the patch or the layout.
    void ResetLevels();

    // These need the lock.
    void FitImage(const Layout& layout);
    bool TakeLevels(const Layout& layout);
    void RenderImage(const Layout& layout);

    mutable std::mutex m_lock; ///< Only the lock of a universe's levels is taken under it.
    Universe::Levels m_lastLevels{};
    Ref<Image> m_image;
};

} // namespace Model::Base
