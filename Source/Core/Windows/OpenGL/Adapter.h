#pragma once

#include "Core/Windows/GxAdapter.h"
#include "Platform/Graphics/Context.h"

namespace Core::Windows::OpenGL {

/// The one graphics device of the process. It outlives every Gx window, and any thread may use it.
class Adapter final : public GxAdapter {
public:
    /// Null, with the reason logged, when there is no suitable driver.
    static std::unique_ptr<Adapter> Create(const Platform::Graphics::Context::Options& options = {});

    explicit Adapter(std::unique_ptr<Platform::Graphics::Context> context);

    GxAdapterDescription Describe() const override;

    /// The context, which is also the render lock.
    Platform::Graphics::Context& GetContext() const { return *m_context; }

    /// While the adapter is lost, Gx windows neither create nor resize their swap chains.
    bool IsLost() const { return m_lost; }
    void SetLost(bool lost) { m_lost = lost; }

    /// False from the first reported error on.
    bool IsUsable() const { return m_usable; }

    /// Reports that the device failed, and returns the code. Only the first error is logged.
    unsigned HandleError(unsigned code);

private:
    std::unique_ptr<Platform::Graphics::Context> m_context;
    std::atomic<bool> m_lost = false;
    std::atomic<bool> m_usable = true;
};

} // namespace Core::Windows::OpenGL
