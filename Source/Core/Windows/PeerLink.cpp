#include "Core/Windows/PeerLink.h"

#include "Core/Windows/Desktop.h"
#include "Core/Windows/Window.h"
#include "Core/Windows/WindowTable.h"
#include "Platform/Desktop/Pointer.h"
#include "Platform/Desktop/WindowPeer.h"

namespace Core::Windows {
namespace {

/// Never destroyed, as a peer cannot be taken down once `main` has returned.
auto& peerLinks = *new std::map<std::uint64_t, std::unique_ptr<PeerLink>>;

/// How far the pointer may stray from the anchor of an unbounded move before it is pushed back.
constexpr int UnboundedMoveReach = 10;

} // namespace

PeerLink::PeerLink(WindowHandle window, std::shared_ptr<Platform::MessageQueue> queue)
    : m_window(window), m_queue(std::move(queue)) {}

bool PeerLink::Attach(Window& window, const std::shared_ptr<Platform::MessageQueue>& queue) {
    const bool topLevel = window.GetParent().IsNull();
    Peer* const parent = PeerOf(topLevel ? window.GetOwner() : window.GetParent());
    if (!topLevel && !parent)
        return false;

    auto link = std::make_unique<PeerLink>(window, queue);
    link->m_peer = window.CreatePeer({*link, parent, topLevel});
    if (!link->m_peer)
        return false;
    link->m_peer->SetFont(window.GetFont());
    if (const auto* surface = dynamic_cast<Platform::Desktop::WindowPeer*>(link->m_peer.get());
        surface && window.HasNativeSurface())
        window.m_nativeWindow = surface->NativeWindow();
    peerLinks.emplace(window.Id(), std::move(link));
    return true;
}

void PeerLink::Detach(WindowHandle window) {
    // Out of the map first, since a peer that goes passes the focus on, which calls handlers.
    const auto node = peerLinks.extract(window.Id());
    // Which also lets the pointer go, as a window that goes ends its move.
    if (node && node.mapped()->m_unboundedMove)
        Platform::Desktop::Pointer::Warp(ToPlatform(node.mapped()->m_unboundedMove->Anchor));
}

PeerLink* PeerLink::Find(WindowHandle window) {
    const auto found = peerLinks.find(window.Id());
    return found == peerLinks.end() ? nullptr : found->second.get();
}

PeerLink::Peer* PeerLink::PeerOf(WindowHandle window) {
    const PeerLink* link = Find(window);
    return link ? link->m_peer.get() : nullptr;
}

WindowHandle PeerLink::HandleOf(const Peer* peer) {
    return peer ? static_cast<PeerLink&>(peer->Handler()).m_window : WindowHandle();
}

void PeerLink::ChangeDpi(int before, int now) {
    std::vector<WindowHandle> windows;
    for (const auto& [id, link] : peerLinks) {
        link->m_peer->SetFont(link->m_window.GetFont());
        windows.push_back(link->m_window);
    }
    // Children first, so that a parent measures them as they are now.
    for (const WindowHandle window : windows | std::views::reverse)
        if (const PeerLink* link = Find(window))
            link->Tell([=](Window& object) { object.HandleDpiChange(before, now); });
}

void PeerLink::Change(WindowHandle window, std::function<void(Peer&)> change) {
    Desktop::RunOnMainThread([window, change = std::move(change)] {
        if (Peer* peer = PeerOf(window))
            change(*peer);
        if (PeerLink* link = Find(window))
            link->OnGeometry();
    });
}

void PeerLink::ChangeWindow(WindowHandle window, std::function<void(Platform::Desktop::WindowPeer&)> change) {
    Change(window, [change = std::move(change)](Peer& peer) {
        if (auto* windowPeer = dynamic_cast<Platform::Desktop::WindowPeer*>(&peer))
            change(*windowPeer);
    });
}

void PeerLink::Warp(std::function<void()> warp) {
    if (!Desktop::IsOpen())
        return;
    ++s_warpsAsked;
    Desktop::RunOnMainThread([warp = std::move(warp)] {
        warp();
        ++s_warpsDone;
    });
}

void PeerLink::BeginUnboundedMove(WindowHandle window, Vector2i anchor) {
    Desktop::RunOnMainThread([=] {
        PeerLink* const link = Find(window);
        if (!link)
            return;
        // There is one pointer, so a window whose move has not ended yet loses it, and puts it nowhere at its end.
        for (const auto& [id, other] : peerLinks)
            other->m_unboundedMove.reset();
        link->m_unboundedMove = UnboundedMove{anchor};
        Platform::Desktop::Pointer::Hold(ToPlatform(anchor), UnboundedMoveReach);
    });
}

void PeerLink::EndUnboundedMove(WindowHandle window) {
    Warp([window] {
        if (PeerLink* link = Find(window); link && link->m_unboundedMove)
            // Which also lets the pointer go.
            Platform::Desktop::Pointer::Warp(ToPlatform(std::exchange(link->m_unboundedMove, {})->Anchor));
    });
}

bool PeerLink::Deliver(std::function<bool(Window&)> call, Run run) const {
    auto deliver = [handle = m_window, call = std::move(call)] {
        Window* window = Window::FromHandle(handle);
        return !window || call(*window);
    };
    if (m_queue->IsCurrent())
        return deliver();
    if (run == Run::None)
        m_queue->Post(std::move(deliver));
    else
        m_queue->PostLatest(m_window.Id() << 2 | static_cast<std::uint64_t>(run), std::move(deliver));
    return true;
}

void PeerLink::Tell(std::function<void(Window&)> call, Run run) const {
    const auto tell = [call = std::move(call)](Window& window) {
        call(window);
        return true;
    };
    Deliver(tell, run);
}

bool PeerLink::OnMouse(const Platform::Desktop::MouseInput& input) {
    WindowTable::Shared([&](SharedState& shared) {
        shared.CursorPosition = FromPlatform(input.ScreenPosition);
        shared.Held = input.Held;
    });
    if (input.Kind != MouseKind::Move)
        return Deliver([input](Window& window) { return window.HandleMouse(input); });

    return Deliver(
        [input, warps = s_warpsDone](Window& window) { return warps != s_warpsAsked || window.HandleMouse(input); },
        Run::Moves);
}

bool PeerLink::OnKey(const KeyInput& input) {
    WindowTable::Shared([&](SharedState& shared) { shared.Held = input.Held; });
    return Deliver([input](Window& window) { return window.HandleKey(input); });
}

void PeerLink::OnContextMenu(Platform::Desktop::Point position) {
    Tell([position](Window& window) {
        WindowEvent event{window};
        window.OnContextMenu(event, FromPlatform(position));
    });
}

void PeerLink::OnGrabLost() {
    Tell([](Window& window) {
        window.OnMouseGrabLost();
        window.CancelDrag();
    });
}

void PeerLink::OnFocusGained() {
    const WindowHandle self = m_window;
    // The table comes first, so that the window that loses the focus can see where it went.
    const WindowHandle before =
        WindowTable::Shared([&](SharedState& shared) { return std::exchange(shared.Focus, self); });
    if (const PeerLink* loser = Find(before))
        loser->Tell([](Window& window) { window.HandleFocus(false); });
    if (const PeerLink* winner = Find(self); winner && WindowHandle::GetFocus() == self)
        winner->Tell([](Window& window) { window.HandleFocus(true); });
}

void PeerLink::OnFocusLeftProgram() {
    WindowTable::Shared([](SharedState& shared) { shared.Focus = {}; });
    Tell([](Window& window) { window.HandleFocus(false); });
}

void PeerLink::OnGeometry() {
    if (!m_peer)
        return;
    const Rect2i bounds = FromPlatform(m_peer->Bounds());
    const Rect2i client = FromPlatform(m_peer->ClientBounds());
    const auto* windowPeer = dynamic_cast<Platform::Desktop::WindowPeer*>(m_peer.get());
    const bool maximized = windowPeer && windowPeer->IsMaximized();
    const Rect2i normalBounds = maximized ? FromPlatform(windowPeer->NormalBounds()) : bounds;

    const bool resized = WindowTable::With(m_window, [&](WindowState& state) {
        state.Bounds = bounds;
        state.NormalBounds = normalBounds;
        state.Maximized = maximized;
        return std::exchange(state.ClientBounds, client).GetSize() != client.GetSize();
    });
    if (resized)
        Tell(&Window::HandleSize, Run::Sizes);
}

void PeerLink::OnCloseRequest() {
    // Posted even on the main thread, as closing may open a dialog or take the whole program down.
    m_queue->Post([handle = m_window] {
        if (Window* window = Window::FromHandle(handle))
            window->HandleClose();
    });
}

void PeerLink::OnPaint(Platform::Desktop::Painter* painter) {
    if (painter && m_queue->IsCurrent())
        Tell([painter](Window& window) { window.HandlePaint(painter); });
    else
        m_window.Invalidate();
}

void PeerLink::OnMenuCommand(std::uintptr_t id) {
    // Posted, so that the menu has closed and given the focus back before the action runs.
    m_queue->Post([handle = m_window, id] {
        if (Window* window = Window::FromHandle(handle))
            window->HandleMenuCommand(id);
    });
}

void PeerLink::OnScroll(int position) {
    Tell([position](Window& window) { window.OnScroll(position); }, Run::Scrolls);
}

} // namespace Core::Windows
