#pragma once

#include "Core/Windows/WindowHandle.h"
#include "Platform/Desktop/Peer.h"
#include "Platform/System/MessageQueue.h"

#include <atomic>
#include <optional>

namespace Platform::Desktop {
class WindowPeer;
}

namespace Core::Windows {

class Window;

/// The half of a window that lives on the main thread. It owns the peer, keeps the table up to date, and takes the
/// peer's events to the window's object: by a call when that is on the main thread, and as posted copies otherwise.
class PeerLink final : public Platform::Desktop::PeerHandler {
public:
    using Peer = Platform::Desktop::Peer;

    PeerLink(WindowHandle window, std::shared_ptr<Platform::MessageQueue> queue);

    // Main thread only.

    /// Gives the window its peer. False when the parent has none.
    static bool Attach(Window& window, const std::shared_ptr<Platform::MessageQueue>& queue);
    static void Detach(WindowHandle window);
    static Peer* PeerOf(WindowHandle window);
    static WindowHandle HandleOf(const Peer* peer);
    static void ChangeDpi(int before, int now);

    // Any thread. The work is done on the main thread, at once or as a posted call.

    /// Does something to the peer, if it is still there, and takes note of any new geometry.
    static void Change(WindowHandle window, std::function<void(Peer&)> change);
    /// The same for a window that is no control.
    static void ChangeWindow(WindowHandle window, std::function<void(Platform::Desktop::WindowPeer&)> change);

    /// Runs a call that moves the pointer. The moves that are reported before it has run are dropped.
    static void Warp(std::function<void()> warp);

    static void BeginUnboundedMove(WindowHandle window, Vector2i anchor);
    static void EndUnboundedMove(WindowHandle window);

private:
    /// The pointer is held near the anchor meanwhile, and the positions of its events go on past it. One window at a
    /// time has one: the newest.
    struct UnboundedMove {
        Vector2i Anchor;
    };

    static PeerLink* Find(WindowHandle window);

    bool OnMouse(const Platform::Desktop::MouseInput& input) override;
    bool OnKey(const KeyInput& input) override;
    void OnContextMenu(Platform::Desktop::Point position) override;
    void OnGrabLost() override;
    void OnFocusGained() override;
    void OnFocusLeftProgram() override;
    void OnGeometry() override;
    void OnCloseRequest() override;
    void OnPaint(Platform::Desktop::Painter* painter) override;
    void OnMenuCommand(std::uintptr_t id) override;
    void OnScroll(int position) override;

    /// Events of which only the newest of a run matters.
    enum class Run : std::uint64_t { None, Moves, Sizes, Scrolls };

    /// What `call` answers, or true when it was posted. The link may be gone afterwards.
    bool Deliver(std::function<bool(Window&)> call, Run run = Run::None) const;
    void Tell(std::function<void(Window&)> call, Run run = Run::None) const;

    static inline std::atomic<unsigned> s_warpsAsked = 0;
    static inline unsigned s_warpsDone = 0;

    const WindowHandle m_window;
    const std::shared_ptr<Platform::MessageQueue> m_queue;
    std::unique_ptr<Peer> m_peer;
    std::optional<UnboundedMove> m_unboundedMove;
};

} // namespace Core::Windows
