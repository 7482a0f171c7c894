/*
 * Builds and takes down the project document and keeps what derives from its nodes up to date. A
 * listener passes the communication manager's calls to the project until destruction begins.
 * Changes of the project's own lists arrive in NotifyChanged and those of single nodes in
 * OnNodeChanged; both renumber, reconnect or set flags before Document gets the change. Geometry
 * changes only set a flag, which OnEndEdit turns into one announcement for the whole edit.
 */
#include "Model/Base/Project/Project.h"

#include "Communication/Base/Manager.h"
#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Bodies/ImageStore.h"
#include "Model/Base/Lighting/Beams/PhotometricDataImageCache.h"
#include "Model/Base/Project/ProjectUpdateThread.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Objects/Object.h"
#include "Model/Services.h"
#include "Model/Wizards/PanelMaskTextureCache.h"
#include "Platform/System/Clock.h"

namespace Model::Base {

/// Follows the communication manager for as long as it lives.
class Project::ManagerListener final : private Communication::Base::Manager::Handler {
public:
    ManagerListener(Project& project, Communication::Base::Manager& manager) : m_project(project), m_manager(manager) {
        m_manager.AddHandler(this);
    }
    // The project's destructor calls Stop itself and then destroys the listener, so Stop has to
    // bear running twice.
    ~ManagerListener() { Stop(); }

    /// Ends the calls, which may be running meanwhile, and then forgets what the project listens to, so that no call
    /// tells of it again.
    void Stop() {
        m_manager.RemoveHandler(this);
        m_manager.SetListenedUniverses(this, {});
    }

    void Listen(Communication::Base::ListenedUniverses universes) {
        m_manager.SetListenedUniverses(this, std::move(universes));
    }

private:
    void HandleUniversesChanged() override { m_project.HandleUniversesChanged(); }
    void HandleMediaStreamsChanged() override { m_project.HandleMediaStreamsChanged(); }

    Project& m_project;
    // Must outlive the listener, whose destructor still calls it.
    Communication::Base::Manager& m_manager;
};

std::unique_ptr<Project> Project::Create() {
    std::unique_ptr<Project> project(new Project);
    // Calls can come as soon as the handler is added, so the listener is made only after the
    // project is fully constructed. Without a manager the project simply has no listener.
    if (auto* manager = GetServices().CommunicationManager)
        project->m_managerListener = std::make_unique<ManagerListener>(*project, *manager);
    return project;
}

Project::Project()
    : RenderingSettings(*this, RenderingSettingsId, std::make_unique<Base::RenderingSettings>(this)),
      m_imageStore(ImageStore::Create()),
      m_bodyModelStore(BodyModelStore::Create()),
      m_photometricDataImageCache(MakeRef<PhotometricDataImageCache>()),
      m_panelMaskTextureCache(MakeRef<Wizards::PanelMaskTextureCache>()),
      m_updateThread(std::make_unique<ProjectUpdateThread>(*this)) {
    // The project is the root of its tree and so has no parent. This comes last, when all members
    // exist.
    Attach(nullptr, true);
}

Project::~Project() {
    // A call of the listener reads the pointer until the calls have ended.
    if (m_managerListener)
        m_managerListener->Stop();
    m_managerListener.reset();
    // The thread was given a reference to this project, so it has to end before the lists are
    // emptied.
    m_updateThread->Stop();

    const WriteGuard guard(*this, BeginMode::None, EndMode::LeaveOpen);
    // Clearing Universes can lead through NotifyChanged to AutoConnectUniverses, which must not
    // link universes that are about to go.
    m_defersConnecting = true;
    GetUndo().Clear();
    ClearLists();
    DrawingLogo.Set(nullptr, WithoutUndo);
    // What is left must not call the project while its members go.
    Detach(true);
}

/// Those that refer to others go first.
void Project::ClearLists() {
    // A video player's patch refers to a universe, for example, so VideoPlayers stands before
    // Universes. A new list belongs ahead of those its nodes refer to.
    DocumentNodeListBase* const lists[] = {
        &SimulatorViews, &Selectables, &FrameLists,  &Plots,          &Reports, &Materials, &TextureGenerators,
        &VideoPlayers,   &Universes,   &Snapshots,   &Filters,        &Gobos,   &Scenes,    &FilterSets,
        &Layers,         &PlotStyles,  &VideoInputs, &CameraPositions};
    for (DocumentNodeListBase* list : lists)
        list->Clear();
}

void Project::NotifyChanged(PropertyId id, ChangeFlags flags) {
    if (id == LayersId) {
        std::int32_t index = 0;
        // Each layer carries its own list position, and all are rewritten because one change
        // shifts those behind it: without the second of three, the third goes from 2 to 1.
        for (Layer& layer : Layers)
            layer.Index = index++;
    } else if (id == UniversesId) {
        AutoConnectUniverses();
        std::int32_t index = 0;
        for (Universe& universe : Universes)
            universe.ListIndex = index++;
    }
    // Called last, so that whoever hears of the change through Document finds the new indices.
    Document::NotifyChanged(id, flags);
}

void Project::OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    switch (id) {
    case Object::AppearanceChangedId:
        if (node.GetNodeKind() != Camera::Kind && node.GetNodeKind() != Smoke::Kind)
            m_sceneChanged = true;
        break;
    case Universe::NameId:
    case Universe::PatchBaseId:
    case Universe::BlockAutoConnectionId: AutoConnectUniverses(); break;
    case Universe::LevelsChangedId:
    case Universe::LiveLevelsChangedId: LastLiveLevelTick = Platform::Clock::TickCount(); break;
    case Selectable::SelectedId: HasExternalSelection = false; break;
    }
    Document::OnNodeChanged(node, id, flags);
}

void Project::OnBeginEdit() {
    // A flag raised before this edit must not make it announce a scene change of its own.
    m_sceneChanged = false;
}

void Project::OnEndEdit(bool committed, bool fromUndo) {
    // An edit that was not committed is announced as well, but not as undoable.
    if (m_sceneChanged)
        NotifyChanged(SceneChangedId, {.Undoable = committed, .FromUndo = fromUndo});
}

} // namespace Model::Base
