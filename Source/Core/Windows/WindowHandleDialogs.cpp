/*
 * Shows the platform's file, colour and message dialogs with the handle's window as owner. Each
 * runs inside `Desktop::RunModal` and leaves its answer in a local variable, which is read once
 * `RunModal` has returned. The caller's path or colour is written only if the answer holds a
 * value.
 */
#include "Core/Windows/Desktop.h"
#include "Core/Windows/FileFilters.h"
#include "Core/Windows/PeerLink.h"
#include "Core/Windows/WindowHandle.h"

#include <cstdio>

namespace Core::Windows {
namespace {

// `path` serves twice: the callers copy it into `question` as the name to start from, and it takes
// the chosen name at the end.
bool ChooseFile(WindowHandle owner, const Platform::Desktop::FileQuestion& question, String& path) {
    std::optional<std::u16string> chosen;
    Desktop::RunModal([&] { chosen = Platform::Desktop::AskForFile(PeerLink::PeerOf(owner), question); });
    if (chosen)
        path = *chosen;
    return chosen.has_value();
}

} // namespace

bool WindowHandle::ChooseOpenFile(const String& title, const String& filter, String& path) const {
    return ChooseFile(*this, {false, title.ToWideBuffer(), ParseFileFilters(filter), {}, path.ToWideBuffer()}, path);
}

bool WindowHandle::ChooseSaveFile(const String& title, const String& filter, const String& defaultExtension,
                                  String& path) const {
    return ChooseFile(
        *this,
        {true, title.ToWideBuffer(), ParseFileFilters(filter), defaultExtension.ToWideBuffer(), path.ToWideBuffer()},
        path);
}

bool WindowHandle::ChooseColor(Color& color) const {
    std::optional<Platform::Desktop::Argb> chosen;
    Desktop::RunModal([&chosen, owner = *this, initial = color.ToArgb()] {
        chosen = Platform::Desktop::AskForColor(PeerLink::PeerOf(owner), initial);
    });
    if (chosen)
        color = Color::FromArgb(*chosen);
    return chosen.has_value();
}

bool WindowHandle::ShowMessage(const String& title, const String& text, MessageKind kind) const {
    // Stays false when no dialog could be shown, so a question that only reached standard error
    // counts as answered with no.
    bool confirmed = false;
    const bool shown = Desktop::RunModal([&, owner = *this] {
        confirmed = Platform::Desktop::ShowMessage(PeerLink::PeerOf(owner), title.View(), text.View(), kind);
    });
    if (!shown)
        std::fprintf(stderr, "%s: %s\n", title.ToUtf8().c_str(), text.ToUtf8().c_str());
    return confirmed;
}

} // namespace Core::Windows
