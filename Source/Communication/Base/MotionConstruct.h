#pragma once

#include "Communication/Base/MotionConstructHandler.h"
#include "Core/Concurrency/HandlerList.h"
#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Vocabulary.h"

#include <memory>
#include <mutex>

namespace Communication::Base {

class Manager;

/// An object whose pose a tracking or automation system reports. Any thread may read it; its lock is a leaf.
class MotionConstruct final {
public:
    struct Entry {
        Uuid Id;
        String Name;
        String Path;
    };

    /// `path` is the same in every run, so that a project finds the construct again.
    MotionConstruct(Manager& manager, const String& name, const String& path, bool isAbsolute);

    /// Tells the handlers that the construct is withdrawn, and leaves the manager's list.
    ~MotionConstruct();

    /// Enters the manager's list, and announces that.
    void Publish();

    const Uuid& GetId() const { return m_id; }
    const String& GetName() const { return m_name; }
    const String& GetPath() const { return m_path; }
    Entry CreateEntry() const { return {m_id, m_name, m_path}; }

    /// Whether the transformation is a place in the venue, and not an offset from where an object stands.
    bool IsAbsolute() const { return m_isAbsolute; }

    Matrix4f GetTransformation() const;

    /// For the provider's thread. The handlers are told only when a bit of it has changed.
    void SetTransformation(const Matrix4f& transformation);

private:
    Manager& m_manager;
    const Uuid m_id = Uuid::Create();
    const String m_name;
    const String m_path;
    const bool m_isAbsolute;
    const std::shared_ptr<Core::Concurrency::HandlerList<MotionConstructHandler>> m_handlers;

    mutable std::mutex m_lock;
    Matrix4f m_transformation{};
};

} // namespace Communication::Base
