#pragma once

#include "Platform/Desktop/Appearance.h"
#include "Platform/Desktop/MenuItem.h"

#include <optional>
#include <string>
#include <vector>

/// What the desktop asks the user on the program's behalf. Each call runs an event loop of its own on the main thread
/// and gives nothing when the user cancels. The owner may be null, and may go while the question is open.
namespace Platform::Desktop {

class Peer;

struct FileFilter {
    std::u16string Description;
    std::vector<std::u16string> Patterns; ///< As in "*.png".

    bool operator==(const FileFilter&) const = default;
};

struct FileQuestion {
    bool ForSaving = false; ///< Asks before overwriting; otherwise the file must exist.
    std::u16string Title;
    std::vector<FileFilter> Filters;
    std::u16string DefaultExtension; ///< Without the dot.
    std::u16string Path;
};

std::optional<std::u16string> AskForFile(const Peer* owner, const FileQuestion& question);

/// The colour keeps its alpha.
std::optional<Argb> AskForColor(const Peer* owner, Argb color);

/// True for OK and for yes.
bool ShowMessage(const Peer* owner, std::u16string_view title, std::u16string_view text, MessageKind kind);

/// The id of the chosen item.
std::optional<std::uintptr_t> ShowPopupMenu(const Peer* owner, const std::vector<MenuItem>& items,
                                            Point screenPosition);

/// Cancels the innermost question that is open, menus first, as Escape would; false when none is open. It is for ending
/// questions that no user is there to answer, as when a test's answer went astray.
bool CancelInnermostQuestion();

} // namespace Platform::Desktop
