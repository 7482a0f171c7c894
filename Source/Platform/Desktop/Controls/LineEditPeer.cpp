/*
 * Wraps a one-line edit field that reports the user's changes but not those of `SetText`, and that
 * puts off selecting everything until it has the focus.
 */
#include "Platform/Desktop/Controls/LineEditPeer.h"

#include "Platform/Desktop/Controls/WidgetColors.h"
#include "Platform/Desktop/QtBridge.h"

#include <QFocusEvent>
#include <QLineEdit>

#include <utility>

namespace Platform::Desktop {
namespace {

/// Shows no selection until it has the focus.
class LineEditWidget final : public QLineEdit {
public:
    void SelectAllOnFocus() {
        // With the focus the selection is made at once and no request is left over; without it the
        // flag waits for `focusInEvent`.
        m_selectsOnFocus = !hasFocus();
        if (hasFocus())
            selectAll();
    }

private:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        // Comes after the base class, so that its own handling of the focus cannot undo the
        // selection. The exchange spends the flag, so one request acts on one gain of focus.
        if (std::exchange(m_selectsOnFocus, false))
            selectAll();
    }

    bool m_selectsOnFocus = false;
};

} // namespace

LineEditPeer::LineEditPeer(const PeerSetup& setup, bool border, bool readOnly, std::function<void()> edited)
    : Peer(setup, std::make_unique<LineEditWidget>()) {
    Edit().setFrame(border);
    Edit().setReadOnly(readOnly);
    // `textChanged` would report `SetText` as well.
    QObject::connect(&Edit(), &QLineEdit::textEdited, Context(), std::move(edited));
}

QLineEdit& LineEditPeer::Edit() const {
    return static_cast<QLineEdit&>(*Widget());
}

std::u16string LineEditPeer::Text() const {
    return FromQt(Edit().text());
}

void LineEditPeer::SetText(std::u16string_view text) {
    Edit().setText(ToQt(text));
}

void LineEditPeer::SelectAll() {
    static_cast<LineEditWidget&>(Edit()).SelectAllOnFocus();
}

void LineEditPeer::SetTextColor(Argb color) {
    SetPaletteColor(Edit(), QPalette::Text, color);
}

} // namespace Platform::Desktop
