/*
 * Shows word-wrapped plain text in a label, whose colours are set through its palette.
 */
#include "Platform/Desktop/Controls/LabelPeer.h"

#include "Platform/Desktop/Controls/WidgetColors.h"
#include "Platform/Desktop/QtBridge.h"

#include <QLabel>

namespace Platform::Desktop {

LabelPeer::LabelPeer(const PeerSetup& setup) : Peer(setup, std::make_unique<QLabel>()) {
    // By default the label guesses the format, and would show "<b>x</b>" as markup.
    Label().setTextFormat(Qt::PlainText);
    Label().setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label().setWordWrap(true);
}

QLabel& LabelPeer::Label() const {
    return static_cast<QLabel&>(*Widget());
}

std::u16string LabelPeer::Text() const {
    return FromQt(Label().text());
}

void LabelPeer::SetText(std::u16string_view text) {
    // "a\r\nb" is stored as "a\nb", and `Text` gives it back in that form.
    Label().setText(ToQt(text).remove(u'\r'));
}

void LabelPeer::SetTextColor(Argb color) {
    SetPaletteColor(Label(), QPalette::WindowText, color);
}

void LabelPeer::SetBackground(Argb color) {
    SetPaletteColor(Label(), QPalette::Window, color);
    // The palette alone is not enough, as a child widget does not fill its background by default.
    Label().setAutoFillBackground(true);
}

} // namespace Platform::Desktop
