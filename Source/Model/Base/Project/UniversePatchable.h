#pragma once

#include "Model/Base/Project/UniversePatchProperty.h"

#include <memory>

namespace Model::Base {

/// The second base of a device that listens to DMX. It needs the document lock.
class UniversePatchable {
public:
    /// The identifier of the object that the user knows; a fixture's controller answers with the fixture's.
    virtual Uuid GetPatchedIdentifier() const = 0;
    virtual UniversePatchProperty& GetPatch() = 0;
    virtual String GetManufacturerName() const = 0;
    virtual String GetModelName() const = 0;
    virtual std::uint16_t GetChannelCount() const = 0;

    /// `index` counts from the device's first channel.
    virtual String GetChannelName(std::uint16_t index) const = 0;

protected:
    ~UniversePatchable() = default;

    /// Tells the universe that the device leaves, and then the one that it is in, that their patch has changed. The
    /// device calls it from its `NotifyChanged`.
    void UpdateUniverse(Universe* universe, ChangeFlags flags);

private:
    std::weak_ptr<DocumentNode> m_registeredUniverse;
};

} // namespace Model::Base
