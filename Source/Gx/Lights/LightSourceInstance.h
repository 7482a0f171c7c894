/*
 * Keeps the beams and spheres of one fixture next to the link that tells the owner when the
 * fixture goes or changes.
 */
#pragma once

#include "Gx/Lights/Beams/LightBeamInstance.h"
#include "Gx/Lights/LightSphereInstance.h"
#include "Model/Base/Document/DocumentNodeExtension.h"

#include <list>

namespace Model::Base {
class Fixture;
}

namespace UI::Gx {

class LightSources;
struct RenderingContext;

/// The lights of one lighting fixture or lighting shape.
class LightSourceInstance final : public Model::Base::DocumentNodeExtension {
public:
    LightSourceInstance(LightSources& owner, Model::Base::Fixture& fixture);
    ~LightSourceInstance();

    bool IsHiddenIn(const RenderingContext& context) const;

    Model::Base::Fixture& Fixture;
    // Light sets hand out pointers to these lights. A list keeps their addresses fixed while more
    // are added.
    std::list<LightBeamInstance> Beams;
    std::list<LightSphereInstance> Spheres;
    std::list<std::unique_ptr<LightSourceInstance>>::iterator Place; ///< In the owner's list.

private:
    void Released(Model::Base::DocumentNode& node) override;
    void NodeChanged(Model::Base::DocumentNode& node, Model::Base::PropertyId id, bool fromUndo) override;

    // Must outlive this object, since both callbacks go through it.
    LightSources& m_owner;
};

} // namespace UI::Gx
