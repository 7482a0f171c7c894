/*
 * Creates windows, runs modal ones and takes them all down. Creation works out the bounds,
 * registers the object in the window table, attaches a peer on the main thread and then calls
 * `OnCreate`. From registration on, the table entry stands for the ownership of the object, and
 * `DestroyOnThisThread` is where it is taken back and deleted. Handlers may destroy the window at
 * each step, so the code looks it up again by its handle after them.
 */
#include "Core/Windows/Desktop.h"
#include "Core/Windows/ModalScope.h"
#include "Core/Windows/PeerLink.h"
#include "Core/Windows/Window.h"
#include "Core/Windows/WindowTable.h"
#include "Platform/Desktop/WindowPeer.h"

namespace Core::Windows {

std::unique_ptr<Platform::Desktop::Peer> Window::CreatePeer(const Platform::Desktop::PeerSetup& setup) {
    const auto has = [this](WindowFlags flag) { return HasFlags(m_flags, flag); };
    const bool borderless = has(WindowFlags::Borderless);

    Platform::Desktop::WindowStyle style;
    style.Modal = IsModal();
    // A borderless top-level window gets a border unless it is modal, and `ComputeBounds` adds 2
    // pixels each way under the same condition. A child has one unless it is borderless or belongs
    // to a `WindowThread`.
    style.Border = setup.TopLevel ? borderless && !style.Modal : !borderless && !m_thread;
    style.Decorated = !borderless;
    style.MinimizeAndMaximize = !borderless && !style.Modal && !has(WindowFlags::NoMinimizeAndMaximize);
    style.Tool = has(WindowFlags::Tool);
    style.StatusBar = has(WindowFlags::StatusBar);
    style.VerticalScrollBar = has(WindowFlags::VerticalScrollBar);
    style.HorizontalScrollBar = has(WindowFlags::HorizontalScrollBar);
    style.NativeSurface = HasNativeSurface();
    return std::make_unique<Platform::Desktop::WindowPeer>(setup, style);
}

// Must run on the thread that is to own the window, because the current queue becomes the window's
// queue.
WindowHandle Window::Register(std::unique_ptr<Window> window, const Creation& creation) {
    window->m_flags = creation.Flags;
    // `WindowColor` passes from parent to child before the flags are copied into the state, so the
    // object and its table entry agree.
    if (HasFlags(creation.Flags, WindowFlags::Child | WindowFlags::Borderless) &&
        HasFlags(WindowTable::With(creation.Parent, &WindowState::Flags), WindowFlags::WindowColor))
        window->m_flags = creation.Flags | WindowFlags::WindowColor;
    window->m_thread = creation.Thread;

    WindowState state;
    state.Object = window.get();
    state.Queue = Platform::MessageQueue::Current();
    state.Flags = window->m_flags;
    state.Modal = creation.Modal;
    state.PaintsThroughQueue = window->HasNativeSurface() || !Desktop::IsMainThread();
    if (HasFlags(creation.Flags, WindowFlags::Child))
        state.Parent = creation.Parent;
    else if (creation.Parent.Exists())
        state.Owner = creation.Parent.GetRoot();

    const WindowHandle handle = WindowTable::Add(std::move(state));
    // The object is released only once the table has taken it. Otherwise `window` still owns it
    // and deletes it on return.
    if (!handle.IsNull())
        static_cast<WindowHandle&>(*window.release()) = handle;
    return handle;
}

// `Default` is replaced for each coordinate by itself. A child's bounds are used as given, without
// scaling or fitting.
Rect2i Window::ComputeBounds(const Creation& creation) {
    const auto orElse = [](Vector2i given, Vector2i fallback) {
        return Vector2i(given.x == Default ? fallback.x : given.x, given.y == Default ? fallback.y : given.y);
    };
    if (HasFlags(creation.Flags, WindowFlags::Child))
        return Rect2i::FromSize(orElse(creation.Position, {}), orElse(creation.Size, {}));

    Vector2i size = orElse(creation.Size, {640, 480});
    if (HasFlags(creation.Flags, WindowFlags::Borderless) && !creation.Modal)
        size += {2, 2};
    // At 120 dpi the default width of 640 becomes 640 * 120 / 96 = 800.
    if (!HasFlags(creation.Flags, WindowFlags::SizeInPixels))
        size = size * Desktop::GetDpi() / ReferenceDpi;
    return ComputePosition(creation.Position, size, creation.Flags, creation.Parent);
}

Rect2i Window::ComputePosition(Vector2i position, Vector2i size, WindowFlags flags, WindowHandle owner) {
    const auto middleOf = [](const Rect2i& area) { return area.GetPosition() + area.GetSize() / 2; };
    Vector2i center;
    // The centring flags win over a given position. A position counts only if both coordinates are
    // given; it is then kept, and only the size is fitted. In all other cases the window is
    // centred on its owner's top-level window, or without an owner on the work area at the cursor.
    if (HasFlags(flags, WindowFlags::CenterOnCursor))
        center = Desktop::GetCursorPosition();
    else if (HasFlags(flags, WindowFlags::CenterOnOwner))
        center = middleOf(owner.GetScreenBounds());
    else if (position.x != Default && position.y != Default)
        return Rect2i::FromSize(position, FitIntoWorkArea(Rect2i::FromSize(position, size), flags).GetSize());
    else
        center = middleOf(owner.Exists() ? owner.GetRoot().GetScreenBounds()
                                         : Desktop::GetWorkArea(Desktop::GetCursorPosition()));
    return FitIntoWorkArea(Rect2i::FromSize(center - size / 2, size), flags);
}

Rect2i Window::FitIntoWorkArea(Rect2i bounds, WindowFlags flags) {
    // The title bar and the frame lie outside the bounds, and their sizes are not known before the window is shown.
    constexpr int TitleBarRoom = 32;
    constexpr int FrameRoom = 6;
    // A null handle will do, since `GetDpi` gives the desktop's value for every handle.
    const WindowHandle any;
    const bool isFramed = !HasFlags(flags, WindowFlags::Borderless);
    const Vector2i before = isFramed ? Vector2i(any.ToPixels(FrameRoom), any.ToPixels(TitleBarRoom)) : Vector2i();
    const Vector2i after = isFramed ? Vector2i(any.ToPixels(FrameRoom), any.ToPixels(FrameRoom)) : Vector2i();
    // The room is added, the whole is fitted, and the room is taken off again. At 96 dpi, 640 by
    // 480 at (0, 0) is fitted as 652 by 518 at (-6, -32). In a work area that starts at (0, 0) and
    // is large enough, the window ends up at (6, 32).
    const Rect2i outer =
        Desktop::FitIntoWorkArea(Rect2i::FromSize(bounds.GetPosition() - before, bounds.GetSize() + before + after));
    return Rect2i::FromSize(outer.GetPosition() + before, outer.GetSize() - before - after);
}

std::optional<WindowHandle> Window::CreateOnCurrentThread(std::unique_ptr<Window> window, const Creation& creation) {
    if (!Desktop::Open())
        return std::nullopt;
    const Rect2i bounds = ComputeBounds(creation);
    const WindowHandle handle = Register(std::move(window), creation);
    if (handle.IsNull())
        return std::nullopt;

    bool created = false;
    // The capture reads the queue on this thread. Inside the call `Current` would give that of the
    // main thread. Bounds and title follow `Attach`, so that there is a peer to take them.
    Desktop::Send([&, queue = Platform::MessageQueue::Current()] {
        Window* const object = FromHandle(handle);
        created = object && PeerLink::Attach(*object, queue);
        handle.Move(bounds);
        if (!creation.Title.IsEmpty())
            handle.SetText(creation.Title);
    });
    if (Window* const object = FromHandle(handle); object && created) {
        WindowEvent event{handle};
        // `OnCreate` refuses the window only by returning false with the event handled.
        created = object->OnCreate(event) || !event.Handled;
    }
    Window* const object = FromHandle(handle);
    if (!object || !created) {
        DestroyOnThisThread(handle);
        return std::nullopt;
    }

    // Set before `HandleSize`, which does nothing until then. Teardown also goes by it to know
    // whether the thread was told of the window.
    object->m_isCreated = true;
    if (creation.Thread)
        creation.Thread->AddWindow(object);
    object->HandleSize();
    // A child appears by itself, while a top-level window stays hidden until it is shown.
    if (HasFlags(creation.Flags, WindowFlags::Child))
        handle.Show();
    return handle.Exists() ? std::optional(handle) : std::nullopt;
}

bool Window::CreateOnThread(std::unique_ptr<Window> window, WindowThread& thread, Creation creation) {
    creation.Thread = &thread;
    bool created = false;
    // The order matters: the display is opened first, and `created` is read only after `Send` has
    // run the call. The captured references stay valid because `Send` waits.
    return Desktop::Open() &&
           thread.Queue()->Send([&] { created = CreateOnCurrentThread(std::move(window), creation).has_value(); }) &&
           created;
}

// The result tells whether the dialog could be created, not how the user closed it.
bool Window::ShowModal(std::unique_ptr<Window> window, WindowHandle owner, const String& title, WindowFlags flags,
                       int width, int height) {
    std::optional<WindowHandle> dialog;
    Desktop::RunModal([&] {
        const WindowHandle focus = GetFocus();
        dialog =
            CreateOnCurrentThread(std::move(window), {owner, title, flags, {Default, Default}, {width, height}, true});
        if (!dialog)
            return;

        // Placed again, as it may have grown to its minimum size.
        dialog->Move(ComputePosition({Default, Default}, dialog->GetBounds().GetSize(), flags, owner));
        {
            const ModalScope scope(*dialog);
            // A grab held by another window would keep all mouse events from the dialog.
            ReleaseMouse();
            dialog->Show();
            // Existence is tested first, as `FromHandle` has no object to give once the dialog is
            // destroyed.
            Desktop::RunUntil(
                [&] { return !dialog->Exists() || FromHandle(*dialog)->m_modalEnd || Desktop::IsEnding(); });
        }
        // While it is shown it keeps the focus from every other window.
        dialog->Hide();
        focus.SetFocus();
        dialog->Destroy();
    });
    return dialog.has_value();
}

void Window::DestroyOnThisThread(WindowHandle handle) {
    // Taking the object out of the entry makes this run once: a second call, even one from
    // `OnDestroy`, finds null and returns. The object itself is deleted last, when this function
    // ends.
    const std::unique_ptr<Window> window(
        WindowTable::With(handle, [](WindowState& state) { return std::exchange(state.Object, nullptr); }));
    if (!window)
        return;

    window->CancelDrag();
    window->EndUnboundedMouseMove();
    for (const WindowHandle owned : WindowTable::With(handle, &WindowState::Owned))
        owned.Destroy();
    // Only a window whose creation was completed had been added to its thread, and a thread whose
    // queue has closed is no longer told.
    if (window->m_thread && window->m_isCreated && WindowTable::With(handle, &WindowState::Queue)->IsOpen())
        window->m_thread->RemoveWindow(window.get());

    WindowEvent event{handle};
    // Runs while the children still exist, so the handler can still read from them.
    window->OnDestroy(event);
    // Starts from the first timer each time, because killing one changes the map.
    while (!window->m_timers.empty())
        window->KillTimer(window->m_timers.begin()->first);
    for (const WindowHandle child : WindowTable::With(handle, &WindowState::Children))
        child.Destroy();

    Desktop::Send([handle] { PeerLink::Detach(handle); });
    // The entry goes last, since the steps above still find the queue, the children and the peer
    // by the handle.
    WindowTable::Remove(handle);
}

} // namespace Core::Windows
