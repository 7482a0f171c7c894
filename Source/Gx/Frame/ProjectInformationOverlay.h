#pragma once

#include "Core/Types/Composite/Rect2i.h"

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
    /// shown, and gives the pixels that it covers (none when it is not drawn). Needs the render lock, and takes the
    /// document read lock.
    Core::Types::Composite::Rect2i Draw(Support::PrimitiveBuffer& buffer, RenderResources& resources,
                                        const RenderingContext& context, bool isAlwaysShown) const;

private:
    Model::Base::Project& m_project;
};

} // namespace UI::Gx
