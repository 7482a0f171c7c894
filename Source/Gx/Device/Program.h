#pragma once

#include "Gx/Device/DeviceResource.h"

#include <optional>
#include <string>

namespace UI::Gx {

/// A vertex and a fragment shader, from the `ShaderCache`. It is compiled when it first draws, so asking for one costs
/// nothing. If that fails, the reason is logged once and its draws are left out.
struct Program {
    struct Stage {
        std::string Name; ///< With its defines, for messages.
        std::string Source;
    };

    Stage Vertex;
    Stage Fragment;

    /// The renderer's note: empty until it has tried, and 0 when the program does not build.
    mutable std::optional<DeviceHandle> Handle;
};

} // namespace UI::Gx
