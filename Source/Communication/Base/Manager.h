#pragma once

#include "Communication/Base/CueRecorder.h"
#include "Communication/Base/ListenedUniverses.h"
#include "Communication/Base/MediaServer.h"
#include "Communication/Base/MediaStream.h"
#include "Communication/Base/Universe.h"

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace Core {
class EventManager;
}

namespace Communication::Base {

class MotionConstructHandler;
class Provider;
class UserSession;
struct ManagerLists;

/// Where the sources of live data meet those who follow them. It must outlive both.
///
/// Any thread may use it. It calls no handler under a lock, and every `Remove` and `Unsubscribe` waits for a call of
/// that handler which is running on another thread.
class Manager final {
public:
    /// Hears that one of the lists has changed. The calls come later, on the manager's own thread, and several changes
    /// may give one call. They may take the document lock, so remove the handler with no document lock held.
    class Handler {
    public:
        virtual void HandleUserSessionsChanged() {}
        virtual void HandleUniversesChanged() {}
        virtual void HandleCueRecordersChanged() {}
        virtual void HandleMediaServersChanged() {}
        virtual void HandleMediaStreamsChanged() {}
        virtual void HandleMotionConstructsChanged() {}

        /// A console asks for a live view of the stage. True when the handler has answered it.
        virtual bool HandleLiveViewStatusRequest() { return false; }
        virtual bool HandleLiveViewImageRequest() { return false; }

    protected:
        ~Handler() = default;
    };

    /// What a subscription has found.
    struct Subscription {
        Uuid Id;
        String DisplayText;
        Ref<MediaConduit> Conduit; ///< Only for a media stream.
    };

    /// The program's manager, which receives Art-Net and sACN. Null when its thread does not start.
    static std::unique_ptr<Manager> Create();

    /// A manager that opens no socket, for sources within the program. Null when its thread does not start.
    static std::unique_ptr<Manager> CreateWithoutProviders();

    explicit Manager(std::unique_ptr<Core::EventManager> eventManager);

    /// Saves the providers' settings and stops them.
    ~Manager();

    bool AddHandler(Handler* handler) { return m_handlers.Add(handler); }
    void RemoveHandler(const Handler* handler) { m_handlers.Remove(handler); }

    /// Waits until the handlers have heard of the changes so far. The caller holds no document lock.
    void Flush();

    void NotifyUserSessionsChanged();
    void NotifyUniversesChanged();
    void NotifyCueRecordersChanged();
    void NotifyMediaServersChanged();
    void NotifyMediaStreamsChanged();
    void NotifyMotionConstructsChanged();

    // Providers

    /// Loads the provider's settings and starts it. Where two have a universe at one position, the earlier wins.
    Provider& AddProvider(std::unique_ptr<Provider> provider);

    std::vector<Provider*> GetProviders() const;
    Provider* FindProvider(const String& name) const;

    /// Lets the two searches for a universe look at this provider only; null lifts that.
    void SetProviderFilter(const Provider* provider) { m_providerFilter = provider; }

    // Universes

    /// Calls the handler once, at once, with the change bits of the levels that the universe has received. False when
    /// there is no such universe or the handler is registered already.
    bool AddUniverseHandler(const Uuid& universeId, UniverseHandler* handler);
    void RemoveUniverseHandler(const Uuid& universeId, const UniverseHandler* handler);

    /// These give nil when there is none.
    Uuid FindUniverseByRecreationData(const String& recreationData) const;
    Uuid GetUniverseByIndex(std::uint32_t position) const;

    /// Empty when there is no such universe.
    String GetUniverseDisplayName(const Uuid& universeId) const;

    /// Sorted by their keys.
    std::vector<Universe::Entry> GetUniverseEntries() const;

    /// Replaces what one follower listens to; empty universes forget the follower. When that changes what all of them
    /// listen to together, each provider hears of it before the call returns.
    void SetListenedUniverses(const Handler* follower, ListenedUniverses universes);

    /// What all followers listen to together, each position and name once, in ascending order.
    ListenedUniverses GetListenedUniverses() const;

    // Media and motion. A subscription goes by the identifier, or failing that by the path.

    std::vector<MediaServer::Entry> GetMediaServerEntries() const;
    std::vector<MediaStream::Entry> GetMediaStreamEntries() const;

    std::optional<Subscription> SubscribeMediaStream(const Uuid& id, const String& path, MediaStreamConsumer* consumer);
    void UnsubscribeMediaStream(const Uuid& id, const MediaStreamConsumer* consumer);

    std::optional<Subscription> SubscribeMotionConstruct(const Uuid& id, const String& path,
                                                         MotionConstructHandler* handler);
    void UnsubscribeMotionConstruct(const Uuid& id, const MotionConstructHandler* handler);

    // Consoles

    void AddUserSession(const Ref<UserSession>& session);
    void RemoveUserSession(const UserSession* session);
    std::vector<Ref<UserSession>> GetUserSessions() const;

    void AddCueRecorder(CueRecorder* recorder);
    void RemoveCueRecorder(const CueRecorder* recorder);

    /// Sorted by name.
    std::vector<CueRecorder::Entry> GetCueRecorderEntries() const;

    /// These do nothing when the recorder has gone.
    void RecordCue(const Uuid& recorderId, std::span<const CueRecorder::RecordingValue> values);
    void ClearCue(const Uuid& recorderId);

    /// For the sources, which enter and leave the lists by themselves.
    ManagerLists& GetLists() const { return *m_lists; }

private:
    using Announcement = void (Handler::*)();

    void Announce(Announcement announcement);

    template <typename Search>
    Uuid SearchProviders(Search search) const;

    ListenedUniverses GetListenedUniversesLocked() const;

    const std::unique_ptr<ManagerLists> m_lists;
    Core::Concurrency::HandlerList<Handler> m_handlers;
    Core::Concurrency::HandlerList<CueRecorder> m_cueRecorders;
    std::atomic<const Provider*> m_providerFilter = nullptr;

    mutable std::mutex m_lock; ///< A leaf, for the four below.
    std::vector<std::unique_ptr<Provider>> m_providers;
    std::vector<Ref<UserSession>> m_userSessions;
    std::vector<Announcement> m_pendingAnnouncements;
    std::vector<std::pair<const Handler*, ListenedUniverses>> m_listened;

    const std::unique_ptr<Core::EventManager> m_eventManager;
};

} // namespace Communication::Base
