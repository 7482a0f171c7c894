#include "Platform/Desktop/Dialogs.h"

#include "Platform/Desktop/Peer.h"
#include "Platform/Desktop/QtBridge.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QMenu>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QRegularExpression>

#include <array>

namespace Platform::Desktop {
namespace {

/// Owns a dialog, unless its parent is deleted first and takes it along.
template <typename Dialog>
class OwnedDialog {
public:
    explicit OwnedDialog(const Peer* owner) : m_dialog(new Dialog(owner ? owner->Widget()->window() : nullptr)) {
        Peer::ReleaseMouse();
    }
    ~OwnedDialog() { delete m_dialog.data(); }
    OwnedDialog(const OwnedDialog&) = delete;
    OwnedDialog& operator=(const OwnedDialog&) = delete;

    Dialog* operator->() const { return m_dialog; }
    Dialog& operator*() const { return *m_dialog; }
    explicit operator bool() const { return !m_dialog.isNull(); }

private:
    QPointer<Dialog> m_dialog;
};

/// Gives a file dialog the icon and the type of each file by its name alone. The toolkit's own provider reads the start
/// of a file whose name does not tell its type, and a read of some files waits for ever, as that of /proc/kmsg does
/// for the kernel's next message, on the thread that draws the dialog. Folders and other entries keep the toolkit's
/// answers, which it gives without opening them.
class IconProviderByName final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override {
        if (!info.isFile())
            return icon(info.isDir() ? Folder : File);
        const QMimeType type = TypeOf(info);
        return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), icon(File)));
    }

    QString type(const QFileInfo& info) const override {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType type = TypeOf(info);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    QMimeType TypeOf(const QFileInfo& info) const {
        return m_types.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    QMimeDatabase m_types;
};

QString NameFilter(const FileFilter& filter) {
    QStringList patterns;
    for (const std::u16string& pattern : filter.Patterns)
        patterns << (pattern == u"*.*" ? QStringLiteral("*") : ToQt(pattern));

    // Qt shows the patterns in brackets, where the description often has them already.
    QString description = ToQt(filter.Description);
    description.remove(QRegularExpression(QStringLiteral(R"(\s*\([^()]*\*[^()]*\)\s*$)")));
    return description + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

void SeedCustomColors() {
    constexpr std::array<QRgb, 16> Colors{0x000000, 0x808080, 0x000080, 0x008000, 0x808000, 0x800000,
                                          0x800080, 0x008080, 0xFFFFFF, 0xC0C0C0, 0x0000FF, 0x00FF00,
                                          0xFFFF00, 0xFF0000, 0xFF00FF, 0x00FFFF};
    static bool seeded = false;
    if (std::exchange(seeded, true))
        return;
    // Qt numbers its two rows column by column.
    for (int index = 0; index < std::ssize(Colors); ++index)
        QColorDialog::setCustomColor(index % 8 * 2 + index / 8, QColor::fromRgb(Colors[static_cast<size_t>(index)]));
}

} // namespace

std::optional<std::u16string> AskForFile(const Peer* owner, const FileQuestion& question) {
    IconProviderByName icons;
    const OwnedDialog<QFileDialog> dialog(owner);
    dialog->setIconProvider(&icons);
    dialog->setWindowTitle(ToQt(question.Title));
    dialog->setAcceptMode(question.ForSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(question.ForSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(ToQt(question.DefaultExtension));

    QStringList filters;
    for (const FileFilter& filter : question.Filters)
        filters << NameFilter(filter);
    dialog->setNameFilters(filters);
    if (!question.Path.empty())
        dialog->selectFile(ToQt(question.Path));

    // A name without an ending gets that of the kind of file that the user has picked.
    if (!question.DefaultExtension.empty()) {
        QObject::connect(&*dialog, &QFileDialog::filterSelected, &*dialog, [&](const QString& picked) {
            const auto index = static_cast<std::size_t>(filters.indexOf(picked));
            if (index >= question.Filters.size() || question.Filters[index].Patterns.empty())
                return;
            const QString ending = ToQt(question.Filters[index].Patterns.front()).section(u'.', -1);
            dialog->setDefaultSuffix(ending.contains(u'*') ? ToQt(question.DefaultExtension) : ending);
        });
    }

    if (dialog->exec() != QDialog::Accepted || !dialog || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return FromQt(dialog->selectedFiles().front());
}

std::optional<Argb> AskForColor(const Peer* owner, Argb color) {
    constexpr Argb AlphaMask = 0xFF000000;
    SeedCustomColors();
    const OwnedDialog<QColorDialog> dialog(owner);
    dialog->setCurrentColor(QColor::fromRgb(color));
    if (dialog->exec() != QDialog::Accepted || !dialog)
        return std::nullopt;
    return (color & AlphaMask) | (dialog->selectedColor().rgb() & ~AlphaMask);
}

bool ShowMessage(const Peer* owner, std::u16string_view title, std::u16string_view text, MessageKind kind) {
    constexpr std::array Icons{QMessageBox::Information, QMessageBox::Critical, QMessageBox::Question};
    const OwnedDialog<QMessageBox> box(owner);
    box->setWindowTitle(ToQt(title));
    box->setTextFormat(Qt::PlainText);
    box->setText(ToQt(text).remove(u'\r'));
    box->setIcon(Icons[static_cast<std::size_t>(kind)]);
    box->setStandardButtons(kind == MessageKind::Question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box->setWindowFlag(Qt::WindowStaysOnTopHint, !owner);
    const int answer = box->exec();
    return answer == QMessageBox::Ok || answer == QMessageBox::Yes;
}

std::optional<std::uintptr_t> ShowPopupMenu(const Peer* owner, const std::vector<MenuItem>& items,
                                            Point screenPosition) {
    const OwnedDialog<QMenu> menu(owner);
    FillMenu(*menu, items);
    const QAction* const chosen = menu->exec(ToQt(screenPosition));
    if (!chosen || !menu)
        return std::nullopt;
    return chosen->data().toULongLong();
}

bool CancelInnermostQuestion() {
    if (QWidget* const popup = QApplication::activePopupWidget()) {
        popup->close();
        return true;
    }
    QWidget* const modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    if (auto* const dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
    return true;
}

} // namespace Platform::Desktop
