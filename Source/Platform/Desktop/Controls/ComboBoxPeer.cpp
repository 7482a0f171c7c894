/*
 * Wraps a combo box and reports through one callback both the closing of its list and a pick by
 * the user. The closing is noticed by watching the list's own window for being hidden, the pick by
 * the toolkit's signal.
 */
#include "Platform/Desktop/Controls/ComboBoxPeer.h"

#include "Platform/Desktop/QtBridge.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>

namespace Platform::Desktop {
namespace {

class DropDownWidget final : public QComboBox {
public:
    DropDownWidget() { view()->window()->installEventFilter(this); }

    void showPopup() override {
        // Lets the list be wider than the box: a longest text of 200 and a scroll bar of 15 give
        // at least 215.
        view()->setMinimumWidth(view()->sizeHintForColumn(0) + view()->verticalScrollBar()->sizeHint().width());
        QComboBox::showPopup();
    }

    std::function<void()> Closed;

private:
    // Not every way of closing the list goes through `hidePopup`.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && Closed)
            Closed();
        return false;
    }
};

} // namespace

ComboBoxPeer::ComboBoxPeer(const PeerSetup& setup, std::function<void()> chosen)
    : Peer(setup, std::make_unique<DropDownWidget>()) {
    // Copied here, because the next line moves `chosen` away.
    static_cast<DropDownWidget&>(Box()).Closed = chosen;
    QObject::connect(&Box(), &QComboBox::activated, Context(), std::move(chosen));
}

ComboBoxPeer::~ComboBoxPeer() {
    // The base class still holds the widget after this body, and a list hidden from then on must
    // not call back.
    static_cast<DropDownWidget&>(Box()).Closed = nullptr;
}

QComboBox& ComboBoxPeer::Box() const {
    return static_cast<QComboBox&>(*Widget());
}

void ComboBoxPeer::Insert(int index, std::u16string_view text) {
    const bool hadSelection = Selection() >= 0;
    Box().insertItem(index, ToQt(text));
    // Qt selects the first text that it is given.
    if (!hadSelection)
        Select(-1);
}

void ComboBoxPeer::Clear() {
    Box().clear();
}

int ComboBoxPeer::Selection() const {
    return Box().currentIndex();
}

void ComboBoxPeer::Select(int index) {
    Box().setCurrentIndex(index);
}

void ComboBoxPeer::DropDown() {
    // An empty box opens no list, so none would be hidden later; the closing is reported at once
    // instead.
    if (Box().count() > 0)
        Box().showPopup();
    else
        static_cast<DropDownWidget&>(Box()).Closed();
}

} // namespace Platform::Desktop
