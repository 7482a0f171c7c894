#pragma once

#include "Core/Windows/Window.h"

namespace Core::Windows::Controls {

/// A frame with one scroll bar. It moves nothing itself: its content is told the position. Main thread only.
class ScrollWindow final : public Window {
public:
    class Content {
    public:
        virtual void OnScrollAreaChanged(const Rect2i& clientArea) = 0;
        virtual void SetScrollPosition(int position) = 0;

    protected:
        ~Content() = default;
    };

    static ScrollWindow* Create(WindowHandle parent, bool horizontal);

    /// Null for none. It is not owned, and hears of the area with the next change of size.
    void SetContent(Content* content) { m_content = content; }

    /// The content runs from 0 to `maximum` inclusive, and `page` of that is in view.
    void SetRange(int maximum, int page);
    void ScrollBy(int delta) { ScrollTo(m_position + delta); }
    int GetPosition() const { return m_position; }

private:
    void OnSize(WindowEvent& event, int width, int height) override;
    void OnScroll(int position) override { ScrollTo(position); }

    void ScrollTo(int position);

    Content* m_content = nullptr;
    int m_maximum = 0;
    int m_page = 0;
    int m_position = 0;
};

} // namespace Core::Windows::Controls
