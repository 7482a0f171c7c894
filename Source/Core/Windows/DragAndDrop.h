#pragma once

#include "Core/Windows/WindowHandle.h"

namespace Core::Windows {

/// A target's answer to a drag.
enum class DropEffect : std::int32_t {
    Refused = 0,
    Undecided = 1, ///< Refused here; the target is asked again on every move.
    Accepted = 2,
    AcceptedAlternative = 3, ///< With the other cursor.
    AcceptedHere = 4,        ///< The target is asked again on every move.
    AcceptedHereAlternative = 5,
};

/// Something that the user drags between the program's windows; a subclass holds what it is. It runs on the thread of
/// the window that started it, which waits while a target answers on its own.
class DragAndDrop {
public:
    class DropHandler {
    public:
        /// A target has taken it.
        virtual void OnDropped(DragAndDrop&) {}
        /// It is over, dropped or not.
        virtual void OnDragEnded(DragAndDrop& drag) = 0;

    protected:
        ~DropHandler() = default;
    };

    /// Four characters as a big-endian number: `MakeKind("Sels")`.
    static constexpr std::int32_t MakeKind(const char (&code)[5]) {
        return code[0] << 24 | code[1] << 16 | code[2] << 8 | code[3];
    }

    explicit DragAndDrop(std::int32_t kind, DropHandler* handler = nullptr) : m_kind(kind), m_handler(handler) {}
    virtual ~DragAndDrop() = default;
    DragAndDrop(const DragAndDrop&) = delete;
    DragAndDrop& operator=(const DragAndDrop&) = delete;

    std::int32_t GetKind() const { return m_kind; }
    const String& GetName() const { return m_name; }
    void SetName(const String& name) { m_name = name; }
    void SetHandler(DropHandler* handler) { m_handler = handler; }
    WindowHandle GetSource() const { return m_source; }
    WindowHandle GetTarget() const { return m_target; }
    DropEffect GetEffect() const { return m_effect; }

private:
    friend class DragAndDropWindow;

    void Start(WindowHandle source);
    void Move(Vector2i screenPosition);
    void Drop(Vector2i screenPosition);
    void Cancel();
    void LeaveTarget();

    std::int32_t m_kind;
    String m_name;
    DropHandler* m_handler;
    WindowHandle m_source;
    WindowHandle m_target;
    DropEffect m_effect = DropEffect::Refused;
    bool m_isRunning = false;
};

} // namespace Core::Windows
