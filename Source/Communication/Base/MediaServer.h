#pragma once

#include "Core/Concurrency/HandlerList.h"
#include "Core/Destructable.h"
#include "Core/Vocabulary.h"

#include <memory>

namespace Communication::Base {

class Manager;

/// A source of media streams, which it must outlive. A derived class's destructor starts with `Withdraw`.
class MediaServer : public Core::Destructable {
public:
    class Handler {
    public:
        virtual void HandleMediaServerWithdrawn(MediaServer& server) = 0;

    protected:
        ~Handler() = default;
    };

    struct Entry {
        Uuid Id;
        String Name;
        String Address;
    };

    explicit MediaServer(Manager& manager);
    ~MediaServer() override;

    Manager& GetManager() const { return m_manager; }
    const Uuid& GetId() const { return m_id; }

    /// Any thread calls these, under the lock of one of the manager's lists, so they take no lock but a leaf.
    virtual Entry CreateEntry() const = 0;
    virtual String GetName() const = 0;

    /// Enters the manager's list, and announces that.
    void Publish();

    /// Tells the handlers and leaves the manager's list. Does nothing when the server is not in it.
    void Withdraw();

    bool AddHandler(Handler* handler) { return m_handlers->Add(handler); }
    void RemoveHandler(const Handler* handler) { m_handlers->Remove(handler); }

private:
    Manager& m_manager;
    const Uuid m_id = Uuid::Create();
    const std::shared_ptr<Core::Concurrency::HandlerList<Handler>> m_handlers;
};

} // namespace Communication::Base
