#include "Model/Base/Project/Storage/ProjectReading.h"

#include "Core/Log.h"
#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Bodies/ImageStore.h"
#include "Model/Base/Project/Scene.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Layers/Layer.h"

#include <new>

namespace Model::Base {

std::unique_ptr<Project> RefuseProject(Project::Status reason, Project::Status* status) {
    if (status)
        *status = reason;
    return nullptr;
}

std::unique_ptr<Project> ProjectReading::Run(ProjectDeserializationContext& context, const Ref<Core::IO::File>& source,
                                             Project::Status* status, const std::function<void(Project&)>& fill) {
    std::unique_ptr<Project> project;
    try {
        project = Project::Create();
        Fill(*project, context, source, fill);
    } catch (const std::bad_alloc&) {
        // Data that asks for more memory than there is, such as a list of countless nodes, is damaged as well.
        Log::Error("The project of version {0} needs more memory than there is", context.Version());
        context.SetError();
    }
    if (!context.HasError())
        return project;
    Log::Error("The project of version {0} is damaged", context.Version());
    return RefuseProject(Project::Status::Damaged, status);
}

void ProjectReading::Fill(Project& project, ProjectDeserializationContext& context, const Ref<Core::IO::File>& source,
                          const std::function<void(Project&)>& fill) {
    // Not a guard: the end of the write announces what was read, which may fail for want of memory as well, and a
    // destructor must not throw.
    project.BeginWrite(BeginMode::Open);
    try {
        project.SourceVersion = context.Version();
        // A patched video player looks for its files beside the project as soon as it is attached.
        project.SourceFile = source;
        project.m_defersConnecting = true;
        fill(project);
        if (!context.HasError()) {
            project.m_defersConnecting = false;
            project.ConnectUniversesByRecreationData();
            project.AutoConnectUniverses();
            project.RecreateVideoStreams();
        }
    } catch (const std::bad_alloc&) {
        project.EndWrite(EndMode::Rollback);
        throw;
    }
    project.EndWrite(EndMode::Commit);
}

void ProjectReading::ReadStores(Project& project, StreamingContext& context, const BlockTree& root) {
    for (const BlockTree& child : root.Children()) {
        if (auto images = ImageStore::ReadBlockTree(context, child))
            project.m_imageStore = images;
    }
    for (const BlockTree& child : root.Children()) {
        if (auto models = BodyModelStore::ReadBlockTree(context, child, &project))
            project.m_bodyModelStore = models;
    }
}

void ProjectReading::AddToEveryFilterSet(Project& project, const Universe& universe) {
    for (FilterSet& set : project.FilterSets) {
        if (!set.ContainsLayer(universe))
            set.AddLayers({&universe.GetIdentifier(), 1}, WithoutUndo);
    }
}

void ProjectReading::SetCurrentItems(Project& project, const Uuid& scene, const Uuid& drawingLayer) {
    if (scene != Uuid())
        project.CurrentScene.Set(project.Scenes.FindByIdentifier(scene), WithoutUndo);
    if (drawingLayer != Uuid())
        project.CurrentDrawingLayer.Set(project.Layers.FindByIdentifier(drawingLayer), WithoutUndo);
}

std::size_t CountWrittenUniverses(const Project& project, const ProjectSerializationContext& context) {
    const std::size_t all = project.Universes.GetCount();
    return context.UniverseCap < 0 ? all : std::min<std::size_t>(all, context.UniverseCap);
}

} // namespace Model::Base
