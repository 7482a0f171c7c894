#pragma once

#include "Model/Base/Project/ProjectClasses.h"
#include "Model/Base/Project/ProjectItem.h"
#include "Model/Base/Project/UISettings.h"
#include "Model/Base/Project/UniversePatchProperty.h"

#include <atomic>
#include <functional>
#include <memory>

namespace Core::IO {
class File;
}

namespace Model::Wizards {
class PanelMaskTextureCache;
}

namespace Model::Base {

class BodyModelStore;
class ImageStore;
class ImageStoredImage;
class PhotometricDataImageCache;
class ProjectDeserializationContext;
class ProjectSerializationContext;
class ProjectUpdateThread;
class ProjectVisitor;
class RenderingSettings;

/// One lighting design: the document that every object, universe, view, plot and report hangs from. It is read under
/// the read lock and changed under the write lock, but for the members that say otherwise.
class Project final : public Document {
public:
    /// How the transform dialog reads its offsets and angles: added to each object's, or in their place.
    enum class TransformKinds : std::int32_t { Relative = 0, Absolute = 1 };

    // Some of the numbering settings share an id.
    static constexpr PropertyId ProjectNameId = 0x60001;
    static constexpr PropertyId ProjectLocationId = 0x60002;
    static constexpr PropertyId ProjectDateId = 0x60003;
    static constexpr PropertyId ClientNameId = 0x60004;
    static constexpr PropertyId DrawingLogoId = 0x60005;
    static constexpr PropertyId AuthorNameId = 0x60006;
    static constexpr PropertyId VersionNameId = 0x60007;
    static constexpr PropertyId FiltersId = 0x60011;
    static constexpr PropertyId FrameListsId = 0x60012;
    static constexpr PropertyId GobosId = 0x60013;
    static constexpr PropertyId LayersId = 0x60014;
    static constexpr PropertyId FilterSetsId = 0x60015;
    static constexpr PropertyId MaterialsId = 0x60016;
    static constexpr PropertyId PlotStylesId = 0x60017;
    static constexpr PropertyId PlotsId = 0x60018;
    static constexpr PropertyId ReportsId = 0x60019;
    static constexpr PropertyId ScenesId = 0x6001A;
    static constexpr PropertyId SelectablesId = 0x6001B;
    static constexpr PropertyId SimulatorViewsId = 0x6001C;
    static constexpr PropertyId SnapshotsId = 0x6001D;
    static constexpr PropertyId UniversesId = 0x6001E;
    static constexpr PropertyId VideoPlayersId = 0x6001F;
    static constexpr PropertyId CurrentSceneId = 0x60020;
    static constexpr PropertyId CurrentDrawingLayerId = 0x60021;
    static constexpr PropertyId RenderingSettingsId = 0x60022;
    static constexpr PropertyId InsertionPointOffsetXId = 0x60030;
    static constexpr PropertyId InsertionPointOffsetYId = 0x60031;
    static constexpr PropertyId InsertionPointOffsetZId = 0x60032;
    static constexpr PropertyId TransformOffsetXId = 0x60033;
    static constexpr PropertyId TransformOffsetYId = 0x60034;
    static constexpr PropertyId TransformOffsetZId = 0x60035;
    static constexpr PropertyId TransformAngleXId = 0x60036;
    static constexpr PropertyId TransformAngleYId = 0x60037;
    static constexpr PropertyId TransformAngleZId = 0x60038;
    static constexpr PropertyId CloneOffsetXId = 0x60039;
    static constexpr PropertyId CloneOffsetYId = 0x6003A;
    static constexpr PropertyId CloneOffsetZId = 0x6003B;
    static constexpr PropertyId CloneAngleXId = 0x6003C;
    static constexpr PropertyId CloneAngleYId = 0x6003D;
    static constexpr PropertyId CloneAngleZId = 0x6003E;
    static constexpr PropertyId CloneCountId = 0x6003F;
    static constexpr PropertyId PatchStartAddressId = 0x60040;
    static constexpr PropertyId PatchFixtureOverlapId = 0x60041;
    static constexpr PropertyId PatchChannelGapId = 0x60042;
    static constexpr PropertyId SequentialUnitPrefixId = 0x60043;
    static constexpr PropertyId SequentialUnitPostfixId = 0x60044;
    static constexpr PropertyId SequentialUnitStartId = 0x60044;
    static constexpr PropertyId SequentialUnitOverlapId = 0x60046;
    static constexpr PropertyId SequentialUnitGapId = 0x60046;
    static constexpr PropertyId SequentialCircuitPrefixId = 0x60048;
    static constexpr PropertyId SequentialCircuitPostfixId = 0x60049;
    static constexpr PropertyId SequentialCircuitStartId = 0x6004A;
    static constexpr PropertyId SequentialCircuitOverlapId = 0x6004B;
    static constexpr PropertyId SequentialCircuitGapId = 0x6004C;
    static constexpr PropertyId SequentialChannelStartId = 0x6004D;
    static constexpr PropertyId SequentialChannelOverlapId = 0x6004D;
    static constexpr PropertyId SequentialChannelGapId = 0x6004D;
    static constexpr PropertyId TransformKindId = 0x60050;
    static constexpr PropertyId CameraPositionsId = 0x60051;
    static constexpr PropertyId VideoInputsId = 0x60052;
    static constexpr PropertyId TextureGeneratorsId = 0x60053;
    static constexpr PropertyId PreviewWidthId = 0x60054;
    static constexpr PropertyId PreviewHeightId = 0x60055;

    /// Announced once at the end of a write that changed the geometry of anything but a camera or smoke.
    static constexpr PropertyId SceneChangedId = 0x6F001;

    /// An empty project that follows the communication manager of the services in force.
    static std::unique_ptr<Project> Create();

    /// Why a project could not be read.
    enum class Status {
        FileNotFound = 1,
        UnreadableFile = 2, ///< It cannot be opened, or is not as long as it says.
        Damaged = 4,
        NotAProject = 6,
        TooNew = 7, ///< From `ReadBlockTree`: a stream follows the tree.
    };

    // The readers give null for a failure, and only then set `status`. A context serves one read.

    /// Reads a file of either format: its length, a block tree, and in the current format a stream.
    static std::unique_ptr<Project> Open(ProjectDeserializationContext& context, const String& path,
                                         Status* status = nullptr);

    /// As `Open`, but a recovery file takes the place of a missing or damaged file if `askRecovery` agrees, and is
    /// deleted when the file is sound.
    static std::unique_ptr<Project> Load(ProjectDeserializationContext& context, const String& path,
                                         const std::function<bool()>& askRecovery, Status* status = nullptr);
    static String GetRecoveryFileName(const String& path);

    /// `source` is the file that is being read, if there is one.
    static std::unique_ptr<Project> ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                               Status* status = nullptr, const Ref<Core::IO::File>& source = nullptr);

    /// An object file without views gets the standard ones, any other tree a smoke machine.
    static std::unique_ptr<Project> ReadBlockTree(ProjectDeserializationContext& context, const BlockTree& root,
                                                  bool isObjectFile, Status* status = nullptr,
                                                  const Ref<Core::IO::File>& source = nullptr);

    // The writers take the read lock, and leave a failure in the context. The tree is the old format, and loses much.
    static bool WriteFile(const Project& project, ProjectSerializationContext& context, const String& path);
    static void WriteStream(const Project& project, ProjectSerializationContext& context, StreamWriter& writer,
                            bool leadingFlag = false);
    static Ref<BlockTree> WriteBlockTree(const Project& project, ProjectSerializationContext& context);

    /// The caller holds no lock of the project.
    ~Project() override;

    // The title block.
    DocumentProperty<String> ProjectName{*this, ProjectNameId};
    DocumentProperty<String> ProjectLocation{*this, ProjectLocationId};
    DocumentProperty<String> ProjectDate{*this, ProjectDateId};
    DocumentProperty<String> ClientName{*this, ClientNameId};
    DocumentProperty<Ref<ImageStoredImage>> DrawingLogo{*this, DrawingLogoId};
    DocumentProperty<String> AuthorName{*this, AuthorNameId};
    DocumentProperty<String> VersionName{*this, VersionNameId};

    DocumentNodeProperty<Base::RenderingSettings> RenderingSettings;

    DocumentNodeList<Filter> Filters{*this, FiltersId};
    DocumentNodeList<FrameList> FrameLists{*this, FrameListsId};
    DocumentNodeList<Gobo> Gobos{*this, GobosId};
    DocumentNodeList<Layer> Layers{*this, LayersId};
    DocumentNodeList<FilterSet> FilterSets{*this, FilterSetsId};
    DocumentNodeList<TextureGenerator> TextureGenerators{*this, TextureGeneratorsId};
    DocumentNodeList<Material> Materials{*this, MaterialsId};
    DocumentNodeList<Model::Plots::Plot> Plots{*this, PlotsId};
    DocumentNodeList<Model::Plots::PlotStyle> PlotStyles{*this, PlotStylesId};
    DocumentNodeList<Model::Reports::Report> Reports{*this, ReportsId};
    DocumentNodeList<Scene> Scenes{*this, ScenesId};
    DocumentNodeList<Selectable> Selectables{*this, SelectablesId};
    DocumentNodeList<SimulatorView> SimulatorViews{*this, SimulatorViewsId};
    DocumentNodeList<CameraPosition> CameraPositions{*this, CameraPositionsId};
    DocumentNodeList<Snapshot> Snapshots{*this, SnapshotsId};
    DocumentNodeList<Universe> Universes{*this, UniversesId};
    DocumentNodeList<VideoInput> VideoInputs{*this, VideoInputsId};
    DocumentNodeList<VideoPlayer> VideoPlayers{*this, VideoPlayersId};

    DocumentNodeReferenceProperty<Scene> CurrentScene{*this, CurrentSceneId};
    DocumentNodeReferenceProperty<Layer> CurrentDrawingLayer{*this, CurrentDrawingLayerId};

    // The settings of the editing commands.
    DocumentProperty<float> InsertionPointOffsetX{*this, InsertionPointOffsetXId};
    DocumentProperty<float> InsertionPointOffsetY{*this, InsertionPointOffsetYId};
    DocumentProperty<float> InsertionPointOffsetZ{*this, InsertionPointOffsetZId};
    DocumentProperty<TransformKinds> TransformKind{*this, TransformKindId};
    DocumentProperty<float> TransformOffsetX{*this, TransformOffsetXId};
    DocumentProperty<float> TransformOffsetY{*this, TransformOffsetYId};
    DocumentProperty<float> TransformOffsetZ{*this, TransformOffsetZId};
    DocumentProperty<float> TransformAngleX{*this, TransformAngleXId};
    DocumentProperty<float> TransformAngleY{*this, TransformAngleYId};
    DocumentProperty<float> TransformAngleZ{*this, TransformAngleZId};
    DocumentProperty<float> CloneOffsetX{*this, CloneOffsetXId};
    DocumentProperty<float> CloneOffsetY{*this, CloneOffsetYId};
    DocumentProperty<float> CloneOffsetZ{*this, CloneOffsetZId};
    DocumentProperty<float> CloneAngleX{*this, CloneAngleXId};
    DocumentProperty<float> CloneAngleY{*this, CloneAngleYId};
    DocumentProperty<float> CloneAngleZ{*this, CloneAngleZId};
    DocumentProperty<std::int32_t> CloneCount{*this, CloneCountId, 1};
    UniversePatchProperty PatchStartAddress{*this, PatchStartAddressId, this};
    DocumentProperty<std::int32_t> PatchFixtureOverlap{*this, PatchFixtureOverlapId, 1};
    DocumentProperty<std::int32_t> PatchChannelGap{*this, PatchChannelGapId};
    DocumentProperty<String> SequentialUnitPrefix{*this, SequentialUnitPrefixId};
    DocumentProperty<String> SequentialUnitPostfix{*this, SequentialUnitPostfixId};
    DocumentProperty<std::int32_t> SequentialUnitStart{*this, SequentialUnitStartId, 1};
    DocumentProperty<std::int32_t> SequentialUnitOverlap{*this, SequentialUnitOverlapId, 1};
    DocumentProperty<std::int32_t> SequentialUnitGap{*this, SequentialUnitGapId};
    DocumentProperty<String> SequentialCircuitPrefix{*this, SequentialCircuitPrefixId};
    DocumentProperty<String> SequentialCircuitPostfix{*this, SequentialCircuitPostfixId};
    DocumentProperty<std::int32_t> SequentialCircuitStart{*this, SequentialCircuitStartId, 1};
    DocumentProperty<std::int32_t> SequentialCircuitOverlap{*this, SequentialCircuitOverlapId, 1};
    DocumentProperty<std::int32_t> SequentialCircuitGap{*this, SequentialCircuitGapId};
    DocumentProperty<std::int32_t> SequentialChannelStart{*this, SequentialChannelStartId, 1};
    DocumentProperty<std::int32_t> SequentialChannelOverlap{*this, SequentialChannelOverlapId, 1};
    DocumentProperty<std::int32_t> SequentialChannelGap{*this, SequentialChannelGapId};

    // The media size, in pixels.
    DocumentProperty<std::int32_t> PreviewWidth{*this, PreviewWidthId, 1920};
    DocumentProperty<std::int32_t> PreviewHeight{*this, PreviewHeightId, 1080};

    /// Belongs to the main thread.
    Base::UISettings UISettings;

    /// The version of the file that the project was read from, or 0.
    FileVersion SourceVersion = 0;

    /// The file that the project was opened from, if any.
    Ref<Core::IO::File> SourceFile;

    // Any thread may use the next four without a lock.

    /// The stamp of the next selectable that is selected.
    std::atomic<std::int32_t> SelectionCounter = 0;

    /// Set once a console's selection has been applied, and cleared by any change of the selection.
    std::atomic<bool> HasExternalSelection = false;

    /// The tick count at which a universe last merged its levels.
    std::atomic<std::uint32_t> LastLiveLevelTick = 0;

    /// The tick count at which a fixture last came or went.
    std::atomic<std::uint32_t> LastFixtureChangeTick = 0;

    ImageStore& GetImageStore() const { return *m_imageStore; }
    BodyModelStore& GetBodyModelStore() const { return *m_bodyModelStore; }
    const Ref<PhotometricDataImageCache>& GetPhotometricDataImageCache() const { return m_photometricDataImageCache; }
    const Ref<Wizards::PanelMaskTextureCache>& GetPanelMaskTextureCache() const { return m_panelMaskTextureCache; }
    ProjectUpdateThread& GetUpdateThread() const { return *m_updateThread; }

    /// Walks the selectables and then, unless `objectsOnly` is set, the lists in the visitor's scope. A visitor may
    /// remove the node that it is visiting. The caller holds the lock.
    void Accept(ProjectVisitor& visitor, bool objectsOnly = false) const;

    /// Stores the objects' state in the current scene, if there is one, and recalls that of `scene`.
    void SetCurrentScene(Scene* scene, bool undoable);

    /// Links the objects that were just read to their motion fixtures. False when one names a fixture that is not
    /// there. Needs the write lock.
    bool ResolveReferences();

    /// Connects the materials and fixtures that wait for a media stream. Needs the lock.
    void RecreateVideoStreams() const;

    // What a project of the tree format lacks. Neither records undo.

    void AddDefaultSmoke();
    void AddStandardViews();

    // The universe list. The last three need the write lock.

    /// Gives the universes without a number the lowest free ones, in the natural order of their names.
    void RenumberUniverses();

    /// Links the unlinked universes that remember a source.
    void ConnectUniversesByRecreationData();

    /// Links every universe that allows it to the live universe at the position of its number.
    void AutoConnectUniverses();

    /// Tells the communication manager which live universes the universes follow, by number or by name, so that the
    /// providers can announce them. Both connections do it too. Needs the write lock.
    void AnnounceListenedUniverses();

    void NotifyChanged(PropertyId id, ChangeFlags flags) override;
    void OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;

private:
    friend class ProjectReading;

    class ManagerListener;
    class RecreateVideoStreamsVisitor;
    class UnresolvedReferencesResolverVisitor;

    Project();

    void OnBeginEdit() override;
    void OnEndEdit(bool committed, bool fromUndo) override;

    void HandleUniversesChanged();
    void HandleMediaStreamsChanged() const;

    void ClearLists();

    Ref<ImageStore> m_imageStore;
    Ref<BodyModelStore> m_bodyModelStore;
    Ref<PhotometricDataImageCache> m_photometricDataImageCache;
    Ref<Wizards::PanelMaskTextureCache> m_panelMaskTextureCache;
    std::atomic<bool> m_sceneChanged = false;
    bool m_defersConnecting = false; ///< Set while a reader fills the lists, and while they are cleared for good.
    std::unique_ptr<ProjectUpdateThread> m_updateThread;
    std::unique_ptr<ManagerListener> m_managerListener;
};

} // namespace Model::Base
