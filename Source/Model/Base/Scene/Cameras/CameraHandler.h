#pragma once

namespace Model::Base {

class FilterSet;

/// The owner of a camera. It is called under the document write lock.
class CameraHandler {
public:
    /// The camera's layer-set channel has picked a set.
    virtual void HandleLayerSetSelected(FilterSet& filterSet, bool undoable) = 0;

protected:
    ~CameraHandler() = default;
};

} // namespace Model::Base
