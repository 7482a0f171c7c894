/*
 * Shows HTML in a text browser that opens no links, has no context menu and answers each request
 * for a resource itself with blank content.
 */
#include "Platform/Desktop/Controls/HtmlPeer.h"

#include "Platform/Desktop/QtBridge.h"

#include <QTextBrowser>

namespace Platform::Desktop {
namespace {

class SealedBrowser final : public QTextBrowser {
public:
    SealedBrowser() {
        setOpenLinks(false);
        setContextMenuPolicy(Qt::PreventContextMenu);
        document()->setDocumentMargin(8);
    }

    // Given nothing, Qt would look for the file itself.
    QVariant loadResource(int type, const QUrl&) override {
        // An image becomes one transparent pixel; whatever else is asked for, such as a style
        // sheet, becomes a single space.
        if (type != QTextDocument::ImageResource)
            return QString(" ");
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
};

} // namespace

HtmlPeer::HtmlPeer(const PeerSetup& setup) : Peer(setup, std::make_unique<SealedBrowser>()) {
    // The text is drawn in the viewport, inside the frame and the scroll bars.
    SetClientWidget(static_cast<QTextBrowser*>(Widget())->viewport());
}

void HtmlPeer::SetHtml(std::u16string_view html) {
    static_cast<QTextBrowser*>(Widget())->setHtml(ToQt(html));
}

std::u16string HtmlPeer::Text() const {
    return FromQt(static_cast<QTextBrowser*>(Widget())->toPlainText());
}

} // namespace Platform::Desktop
