/*
 * Puts three toolkit button classes behind one peer. The kind picks the widget at construction,
 * and from then on everything goes through their common base `QAbstractButton`. Callers deal in
 * literal text, so ampersands are escaped on the way in and unescaped on the way out.
 */
#include "Platform/Desktop/Controls/ButtonPeer.h"

#include "Platform/Desktop/QtBridge.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace Platform::Desktop {
namespace {

std::unique_ptr<QWidget> MakeButtonWidget(ButtonPeer::Kind kind) {
    if (kind == ButtonPeer::Kind::Check)
        return std::make_unique<QCheckBox>();
    if (kind == ButtonPeer::Kind::Picture) {
        auto button = std::make_unique<QToolButton>();
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // By default a tool button takes the focus by Tab but not by a click.
        button->setFocusPolicy(Qt::StrongFocus);
        return button;
    }
    auto button = std::make_unique<QPushButton>();
    button->setDefault(kind == ButtonPeer::Kind::DefaultPush);
    return button;
}

} // namespace

ButtonPeer::ButtonPeer(const PeerSetup& setup, Kind kind, std::function<void()> clicked)
    : Peer(setup, MakeButtonWidget(kind)) {
    // `clicked` comes from a real click and not from `setChecked`, so `SetChecked` does not call
    // back.
    QObject::connect(&Button(), &QAbstractButton::clicked, Context(), std::move(clicked));
}

QAbstractButton& ButtonPeer::Button() const {
    return static_cast<QAbstractButton&>(*Widget());
}

std::u16string ButtonPeer::Text() const {
    return FromQt(Button().text().replace("&&", "&"));
}

void ButtonPeer::SetText(std::u16string_view text) {
    // A single & would vanish and make the next letter a shortcut, so "A & B" is stored as "A &&
    // B"; `Text` undoes this.
    Button().setText(ToQt(text).replace("&", "&&"));
}

bool ButtonPeer::IsChecked() const {
    return Button().isChecked();
}

void ButtonPeer::SetChecked(bool checked) {
    Button().setChecked(checked);
}

void ButtonPeer::SetPicture(const PixelView& pixels, Size size) {
    const QImage image(pixels.Bytes.data(), pixels.Extent.Width, pixels.Extent.Height,
                       pixels.HasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // `image` only borrows the caller's bytes. The copy cuts that tie, since scaling to an
    // unchanged size could give back an image that still shares them.
    Button().setIcon(
        QPixmap::fromImage(image.copy().scaled(ToQt(size), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    Button().setIconSize(ToQt(size));
}

void ButtonPeer::ShowShield() {
    Button().setIcon(QIcon::fromTheme("security-high", Button().style()->standardIcon(QStyle::SP_MessageBoxWarning)));
}

Size ButtonPeer::IdealSize() const {
    return FromQt(Button().sizeHint());
}

} // namespace Platform::Desktop
