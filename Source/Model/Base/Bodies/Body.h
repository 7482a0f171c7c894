#pragma once

#include "Core/Types/Composite/Polygon3f.h"
#include "Model/Base/Bodies/BoundsCache.h"
#include "Model/Base/Bodies/StoredBodyModel.h"
#include "Model/Base/Project/ProjectItem.h"

#include <memory>
#include <mutex>

namespace Model::Base {

class GeometrySink;

/// The node through which a scene object shows a body model. The queries need the document read lock.
class Body : public ProjectItem {
public:
    static constexpr NodeKind Kind = 0x400000;
    static constexpr PropertyId StoredModelId = 0x400001;
    static constexpr PropertyId ScaleId = 0x400002;

    explicit Body(Project* project);

    DocumentProperty<Ref<StoredBodyModel>> StoredModel{*this, StoredModelId};

    /// About the model's origin. It applies before the `matrix` of the queries below.
    DocumentProperty<float> Scale{*this, ScaleId, 1};

    /// Null for a body without a model.
    const BodyModel* GetModel() const;

    std::unique_ptr<Body> Clone(Project* project) const;

    /// The tight bounds of the triangles and lines; empty without any. The last few answers are remembered.
    Core::Types::Composite::Box3f GetTransformedBounds(const Matrix4f& matrix) const;

    /// Delivers the lines, then the triangles with flat normals.
    void EnumerateGeometry(const Matrix4f& matrix, GeometrySink& sink) const;

    /// As the model holds it, without the scale. The body must have a model.
    Core::Types::Composite::Polygon3f GetTriangle(std::size_t index) const;

    void NotifyChanged(PropertyId id, ChangeFlags flags) override;

protected:
    Body(Project* project, NodeKind kind);

private:
    Matrix4f WithScale(const Matrix4f& matrix) const;
    void ClearBoundsCache();

    mutable std::mutex m_boundsLock; ///< A leaf. Several readers of the document may ask for bounds at once.
    mutable BoundsCache m_boundsCache;
};

} // namespace Model::Base
