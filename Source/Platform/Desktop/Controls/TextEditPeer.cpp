/*
 * Wraps an editor for several lines of plain text, turns its line ends into CR LF on reading, and
 * reports changes except those made by `SetText`.
 */
#include "Platform/Desktop/Controls/TextEditPeer.h"

#include "Platform/Desktop/QtBridge.h"

#include <QPlainTextEdit>

namespace Platform::Desktop {

TextEditPeer::TextEditPeer(const PeerSetup& setup, bool border, bool readOnly, std::function<void()> edited)
    : Peer(setup, std::make_unique<QPlainTextEdit>()) {
    Edit().setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
    Edit().setReadOnly(readOnly);
    // Tab moves on to the next control instead of being typed.
    Edit().setTabChangesFocus(true);
    QObject::connect(&Edit(), &QPlainTextEdit::textChanged, Context(), std::move(edited));
}

QPlainTextEdit& TextEditPeer::Edit() const {
    return static_cast<QPlainTextEdit&>(*Widget());
}

std::u16string TextEditPeer::Text() const {
    return FromQt(Edit().toPlainText().replace("\n", "\r\n"));
}

void TextEditPeer::SetText(std::u16string_view text) {
    // `textChanged` also follows a change by code, so it is held back here.
    const QSignalBlocker silence(Edit());
    Edit().setPlainText(ToQt(text));
}

void TextEditPeer::SelectAll() {
    Edit().selectAll();
}

} // namespace Platform::Desktop
