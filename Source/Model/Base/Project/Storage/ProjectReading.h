#pragma once

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"

// What the readers and writers of the two project formats share.

namespace Model::Base {

inline constexpr const char* RootElementName = "Project";
inline constexpr const char* VersionKey = "SoftwareVersion";

/// The end of a read that has failed. `status` may be null.
std::unique_ptr<Project> RefuseProject(Project::Status reason, Project::Status* status);

/// One read of a project, from the empty one that it starts with to the finished one.
class ProjectReading {
public:
    /// Has `fill` read into a new project, under its write lock. Null when that leaves an error in the context.
    static std::unique_ptr<Project> Run(ProjectDeserializationContext& context, const Ref<Core::IO::File>& source,
                                        Project::Status* status, const std::function<void(Project&)>& fill);

    /// Fills a new project under a write of its own. The write ends even when an allocation fails on the way.
    static void Fill(Project& project, ProjectDeserializationContext& context, const Ref<Core::IO::File>& source,
                     const std::function<void(Project&)>& fill);

    /// Lets the stores that a tree of the old format holds stand in for the project's. No node may have been read.
    static void ReadStores(Project& project, StreamingContext& context, const BlockTree& root);

    /// Before filter sets could leave out universes, every one of them showed all.
    static void AddToEveryFilterSet(Project& project, const Universe& universe);

    /// An identifier that names nothing leaves none.
    static void SetCurrentItems(Project& project, const Uuid& scene, const Uuid& drawingLayer);
};

/// Nil when the reference is empty.
template <typename Node>
Uuid IdentifierOf(const DocumentNodeReferenceProperty<Node>& reference) {
    return reference ? reference->GetIdentifier() : Uuid();
}

/// How many of the project's universes the context lets a writer write.
std::size_t CountWrittenUniverses(const Project& project, const ProjectSerializationContext& context);

} // namespace Model::Base
