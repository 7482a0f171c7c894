#pragma once

namespace Application {
class Configuration;
}

namespace UI::Gx {

struct RenderingContext;

/// Copies the user's colours, and the rule for locked layers, into a context. Any thread may call it.
void ApplyOptions(const Application::Configuration& options, RenderingContext& context);

} // namespace UI::Gx
