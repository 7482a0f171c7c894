/*
 * Joins the sources of live data with those who follow them. The source lists keep universes,
 * media and motion under locks of their own, while m_lock guards the providers, user sessions,
 * pending announcements and listened universes. News of a changed list goes through Announce to
 * the manager's thread, which calls the handlers. A universe handler's first call and the news of
 * listened universes run on the caller's thread instead. Calls to providers and handlers are made
 * with m_lock free, because it is not recursive and the called code may come back into the
 * manager.
 */
#include "Communication/Base/Manager.h"

#include "Communication/Base/ManagerLists.h"
#include "Communication/Base/Provider.h"
#include "Communication/Base/UserSession.h"
#include "Core/Concurrency/EventManager.h"
#include "Services/ProviderRegistryStore.h"

#include <algorithm>

namespace Communication::Base {

std::unique_ptr<Manager> Manager::CreateWithoutProviders() {
    auto eventManager = Core::EventManager::Create("Communication Manager");
    // The destructor and Announce use the event manager without a null test, so a null one must
    // not reach the constructor.
    return eventManager ? std::make_unique<Manager>(std::move(eventManager)) : nullptr;
}

Manager::Manager(std::unique_ptr<Core::EventManager> eventManager)
    : m_lists(std::make_unique<ManagerLists>()), m_eventManager(std::move(eventManager)) {}

Manager::~Manager() {
    // A handler may be searching the providers, so the manager's thread ends before they do.
    m_eventManager->Stop();
    for (const auto& provider : m_providers)
        provider->SaveSettings(Application::CreateProviderRegistryStore(provider->GetName()));
    // Left to member destruction, the providers would go after m_eventManager and
    // m_pendingAnnouncements, which are declared later. A source that withdraws along with its
    // provider still needs both in Announce. It also takes m_lock there, so the lock is not held
    // here.
    m_providers.clear();
}

void Manager::Flush() {
    // A sent call would overtake the posted ones.
    assert(!m_eventManager->IsCurrent());
    // The posted call owns a share of the promise, as this thread may wake and return while
    // set_value is still finishing on the other one.
    const auto reached = std::make_shared<std::promise<void>>();
    const auto done = reached->get_future();
    // When the post is refused nothing will fulfil the promise, so there is no wait.
    if (m_eventManager->Queue()->Post([reached] { reached->set_value(); }))
        done.wait();
}

// Merges repeated news: three calls of NotifyUniversesChanged before the manager's thread gets to
// the first give one HandleUniversesChanged.
void Manager::Announce(Announcement announcement) {
    const std::scoped_lock lock(m_lock);
    if (std::ranges::find(m_pendingAnnouncements, announcement) != m_pendingAnnouncements.end())
        return;
    m_pendingAnnouncements.push_back(announcement);
    m_eventManager->Queue()->Post([this, announcement] {
        std::unique_lock pendingLock(m_lock);
        // The entry goes before the handlers are called, so a change made while they run posts a
        // new call. Erased afterwards, it would swallow that change, which a handler may already
        // have read past.
        std::erase(m_pendingAnnouncements, announcement);
        // Handlers may call methods that take m_lock, such as GetUserSessions or a Notify method.
        pendingLock.unlock();
        m_handlers.Notify(announcement);
    });
}

void Manager::NotifyUserSessionsChanged() {
    Announce(&Handler::HandleUserSessionsChanged);
}

void Manager::NotifyUniversesChanged() {
    Announce(&Handler::HandleUniversesChanged);
}

void Manager::NotifyCueRecordersChanged() {
    Announce(&Handler::HandleCueRecordersChanged);
}

void Manager::NotifyMediaServersChanged() {
    Announce(&Handler::HandleMediaServersChanged);
}

void Manager::NotifyMediaStreamsChanged() {
    Announce(&Handler::HandleMediaStreamsChanged);
}

void Manager::NotifyMotionConstructsChanged() {
    Announce(&Handler::HandleMotionConstructsChanged);
}

Provider& Manager::AddProvider(std::unique_ptr<Provider> provider) {
    // Other threads find only providers that have started, and so one hears of the listened universes only then, and
    // once more in case they changed while it started.
    Provider& added = *provider;
    added.LoadSettings(Application::CreateProviderRegistryStore(added.GetName()));
    added.Initialize();
    {
        // The lock covers the insertion alone, since the provider may ask for GetListenedUniverses
        // in the call below. Once it is in the list, SetListenedUniverses on another thread can
        // reach it too, so the two calls may overlap.
        const std::scoped_lock lock(m_lock);
        m_providers.push_back(std::move(provider));
    }
    added.HandleListenedUniversesChanged();
    return added;
}

// The pointers stay good after the lock is free, because providers leave m_providers only in the
// manager's destructor.
std::vector<Provider*> Manager::GetProviders() const {
    std::vector<Provider*> providers;
    const std::scoped_lock lock(m_lock);
    for (const auto& provider : m_providers)
        providers.push_back(provider.get());
    return providers;
}

Provider* Manager::FindProvider(const String& name) const {
    const std::scoped_lock lock(m_lock);
    const auto found = std::ranges::find(m_providers, name, &Provider::GetName);
    return found != m_providers.end() ? found->get() : nullptr;
}

bool Manager::AddUniverseHandler(const Uuid& universeId, UniverseHandler* handler) {
    Universe* found = nullptr;
    decltype(m_lists->Universes)::Handlers handlers;
    m_lists->Universes.UseById(universeId, [&](Universe& universe, const auto& subscribers) {
        found = &universe;
        // Both failures end as null handlers: an unknown identifier never runs this callback, and
        // a handler that is already registered makes Add fail.
        handlers = subscribers->Add(handler) ? subscribers : nullptr;
    });
    if (!handlers)
        return false;

    // A universe that goes meanwhile has either dropped the handler or waits for this call.
    handlers->NotifyOne(
        handler, [&](UniverseHandler& added) { added.HandleUniverseChanged(*found, found->GetReceivedChanges()); });
    return true;
}

void Manager::RemoveUniverseHandler(const Uuid& universeId, const UniverseHandler* handler) {
    m_lists->Universes.Unsubscribe(universeId, handler);
}

void Manager::SetListenedUniverses(const Handler* follower, ListenedUniverses universes) {
    {
        const std::scoped_lock lock(m_lock);
        // The union of all followers is compared, not this follower's own part. With A on
        // positions 1 and 2 and B on 2, moving B to 1 leaves the union at 1, 2 and no provider is
        // called; moving B to 3 makes it 1, 2, 3 and each provider is.
        const ListenedUniverses before = GetListenedUniversesLocked();
        const auto found = std::ranges::find(m_listened, follower, &decltype(m_listened)::value_type::first);
        if (found != m_listened.end())
            m_listened.erase(found);
        if (!universes.IsEmpty())
            m_listened.emplace_back(follower, std::move(universes));
        if (GetListenedUniversesLocked() == before)
            return;
    }
    // GetProviders takes m_lock itself, so the block above has to end first.
    for (Provider* provider : GetProviders())
        provider->HandleListenedUniversesChanged();
}

ListenedUniverses Manager::GetListenedUniverses() const {
    const std::scoped_lock lock(m_lock);
    return GetListenedUniversesLocked();
}

// The caller holds m_lock. The sorted result without duplicates lets SetListenedUniverses compare
// two unions with ==, whatever the order of the followers.
ListenedUniverses Manager::GetListenedUniversesLocked() const {
    ListenedUniverses all;
    for (const auto& [follower, universes] : m_listened) {
        all.Positions.insert(all.Positions.end(), universes.Positions.begin(), universes.Positions.end());
        all.Names.insert(all.Names.end(), universes.Names.begin(), universes.Names.end());
    }
    const auto sortUnique = [](auto& values, auto less) {
        std::ranges::sort(values, less);
        // std::unique drops only neighbouring duplicates, hence the sort before it: 3, 1 and 1, 2
        // are joined to 3, 1, 1, 2, sorted to 1, 1, 2, 3 and cut to 1, 2, 3.
        values.erase(std::unique(values.begin(), values.end()), values.end());
    };
    sortUnique(all.Positions, std::less<>());
    sortUnique(all.Names, String::Comparer());
    return all;
}

template <typename Search>
Uuid Manager::SearchProviders(Search search) const {
    // The atomic is read once, so the pointer tested is the pointer used even if the filter
    // changes meanwhile. A filtered search that finds nothing gives nil and does not go on to the
    // other providers.
    if (const Provider* only = m_providerFilter)
        return search(*only);
    // Providers are asked in the order in which they were added, and the first identifier that is
    // not nil ends the search.
    for (const Provider* provider : GetProviders()) {
        if (const Uuid id = search(*provider); !id.IsNil())
            return id;
    }
    return {};
}

Uuid Manager::FindUniverseByRecreationData(const String& recreationData) const {
    return SearchProviders([&](const Provider& provider) { return provider.FindUniverse(recreationData); });
}

Uuid Manager::GetUniverseByIndex(std::uint32_t position) const {
    const auto isAtPosition = [&](const Universe& universe) { return universe.GetPosition() == position; };
    return SearchProviders([&](const Provider& provider) { return m_lists->FindUniverse(provider, isAtPosition); });
}

String Manager::GetUniverseDisplayName(const Uuid& universeId) const {
    String name = String::Empty;
    // The name is copied inside the callback, as the universe may go once UseById has returned.
    m_lists->Universes.UseById(universeId, [&](const Universe& found, const auto&) { name = found.GetDisplayName(); });
    return name;
}

std::vector<Universe::Entry> Manager::GetUniverseEntries() const {
    auto entries = m_lists->Universes.CreateEntries();
    // Stable, so entries with equal keys keep the order of the list.
    std::ranges::stable_sort(entries, String::Comparer(), &Universe::Entry::SortKey);
    return entries;
}

std::vector<MediaServer::Entry> Manager::GetMediaServerEntries() const {
    return m_lists->MediaServers.CreateEntries();
}

std::vector<MediaStream::Entry> Manager::GetMediaStreamEntries() const {
    return m_lists->MediaStreams.CreateEntries();
}

std::optional<Manager::Subscription> Manager::SubscribeMediaStream(const Uuid& id, const String& path,
                                                                   MediaStreamConsumer* consumer) {
    std::optional<Subscription> subscription;
    m_lists->MediaStreams.UseByIdOrPath(id, path, [&](const MediaStream& stream, const auto& consumers) {
        consumers->Add(consumer);
        // The identifier is the stream's own, which differs from `id` when the path made the
        // match. Unsubscribing goes by identifier only, so the caller has to keep this one. A
        // server "Studio" with a stream "Camera" gives the text "Studio - Camera".
        subscription = {stream.GetId(), Format("{0} - {1}", stream.GetServer().GetName(), stream.GetName()),
                        stream.GetConduit()};
    });
    return subscription;
}

void Manager::UnsubscribeMediaStream(const Uuid& id, const MediaStreamConsumer* consumer) {
    m_lists->MediaStreams.Unsubscribe(id, consumer);
}

std::optional<Manager::Subscription> Manager::SubscribeMotionConstruct(const Uuid& id, const String& path,
                                                                       MotionConstructHandler* handler) {
    std::optional<Subscription> subscription;
    m_lists->MotionConstructs.UseByIdOrPath(id, path, [&](const MotionConstruct& construct, const auto& handlers) {
        handlers->Add(handler);
        // As for media streams, the construct's own identifier is the one to unsubscribe with.
        subscription = {construct.GetId(), construct.GetName(), nullptr};
    });
    return subscription;
}

void Manager::UnsubscribeMotionConstruct(const Uuid& id, const MotionConstructHandler* handler) {
    m_lists->MotionConstructs.Unsubscribe(id, handler);
}

void Manager::AddUserSession(const Ref<UserSession>& session) {
    {
        const std::scoped_lock lock(m_lock);
        m_userSessions.push_back(session);
    }
    // Announce takes m_lock, so calling it inside the block would deadlock.
    NotifyUserSessionsChanged();
}

void Manager::RemoveUserSession(const UserSession* session) {
    std::unique_lock lock(m_lock);
    const auto found = std::ranges::find(m_userSessions, session, &Ref<UserSession>::Get);
    if (found == m_userSessions.end())
        return;
    // Holds the reference past the unlock, so that if it is the last one, the session is destroyed
    // with m_lock free.
    const Ref<UserSession> removed = std::move(*found);
    m_userSessions.erase(found);
    lock.unlock();
    NotifyUserSessionsChanged();
}

std::vector<Ref<UserSession>> Manager::GetUserSessions() const {
    const std::scoped_lock lock(m_lock);
    return m_userSessions;
}

void Manager::AddCueRecorder(CueRecorder* recorder) {
    if (m_cueRecorders.Add(recorder))
        NotifyCueRecordersChanged();
}

void Manager::RemoveCueRecorder(const CueRecorder* recorder) {
    if (m_cueRecorders.Remove(recorder))
        NotifyCueRecordersChanged();
}

std::vector<CueRecorder::Entry> Manager::GetCueRecorderEntries() const {
    std::vector<CueRecorder::Entry> entries;
    // Notify serves as a plain loop over the recorders here, and has visited them when it returns.
    m_cueRecorders.Notify([&](const CueRecorder& recorder) { entries.push_back(recorder.CreateEntry()); });
    std::ranges::stable_sort(entries, String::Comparer(), &CueRecorder::Entry::Name);
    return entries;
}

void Manager::RecordCue(const Uuid& recorderId, std::span<const CueRecorder::RecordingValue> values) {
    // Each recorder is visited and compared by identifier, so an unknown one matches nothing.
    // RemoveCueRecorder waits for a running call, which keeps the recorder alive during Record.
    m_cueRecorders.Notify([&](CueRecorder& recorder) {
        if (recorder.GetId() == recorderId)
            recorder.Record(values);
    });
}

void Manager::ClearCue(const Uuid& recorderId) {
    m_cueRecorders.Notify([&](CueRecorder& recorder) {
        if (recorder.GetId() == recorderId)
            recorder.Clear();
    });
}

} // namespace Communication::Base
