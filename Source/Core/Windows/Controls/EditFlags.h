#pragma once

namespace Core::Windows::Controls {

/// The look and use of an edit box or a text window.
struct EditFlags {
    bool Border = false;
    bool ReadOnly = false;
};

} // namespace Core::Windows::Controls
