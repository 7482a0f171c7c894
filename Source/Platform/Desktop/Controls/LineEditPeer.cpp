#include "Platform/Desktop/Controls/LineEditPeer.h"

#include "Platform/Desktop/Controls/WidgetColors.h"
#include "Platform/Desktop/QtBridge.h"

#include <QLineEdit>

namespace Platform::Desktop {

LineEditPeer::LineEditPeer(const PeerSetup& setup, bool border, bool readOnly, std::function<void()> edited)
    : Peer(setup, std::make_unique<QLineEdit>()) {
    Edit().setFrame(border);
    Edit().setReadOnly(readOnly);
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
    Edit().selectAll();
}

void LineEditPeer::SetTextColor(Argb color) {
    SetPaletteColor(Edit(), QPalette::Text, color);
}

} // namespace Platform::Desktop
