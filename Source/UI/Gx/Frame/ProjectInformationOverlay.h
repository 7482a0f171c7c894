#pragma once

namespace Model::Base {
class Project;
}

namespace UI::Support {
class PrimitiveBuffer;
}

namespace UI::Gx {

class RenderResources;
struct RenderingContext;

/// The corner of a live view that names the project: its logo, its name, and who made it.
class ProjectInformationOverlay {
public:
    explicit ProjectInformationOverlay(Model::Base::Project& project) : m_project(project) {}

    /// Queues it in pixels, for a recorder whose view is the identity, if the context asks for it or it is always
    /// shown. Needs the render lock, and takes the document read lock.
    void Draw(Support::PrimitiveBuffer& buffer, RenderResources& resources, const RenderingContext& context,
              bool isAlwaysShown) const;

private:
    Model::Base::Project& m_project;
};

} // namespace UI::Gx
