/*
 * Wraps the graphics context as an adapter: Create reports a failed start as null, driver messages
 * go to the log, and the first error marks the device as unusable for good.
 */
#include "Core/Windows/OpenGL/Adapter.h"

#include "Core/Log.h"

namespace Core::Windows::OpenGL {

std::unique_ptr<Adapter> Adapter::Create(const Platform::Graphics::Context::Options& options) {
    std::string failure;
    auto context = Platform::Graphics::Context::Create(options, failure);
    if (!context) {
        Log::Error("{0}", String::FromUtf8(failure));
        return nullptr;
    }
    return std::make_unique<Adapter>(std::move(context));
}

Adapter::Adapter(std::unique_ptr<Platform::Graphics::Context> context) : m_context(std::move(context)) {
    m_context->SetErrorHandler(
        [](unsigned, std::string_view message) { Log::Error("The driver reports: {0}", String::FromUtf8(message)); });
}

GxAdapterDescription Adapter::Describe() const {
    const auto& date = m_context->DriverDate();
    // Only the date decides HasDriverInformation; the name and version are filled in either way.
    return {.Name = String::FromUtf8(m_context->DeviceName()),
            .HasDriverInformation = date.has_value(),
            .DriverDate = date.value_or(std::chrono::year_month_day{}),
            .DriverVersion = String::FromUtf8(m_context->DriverVersion())};
}

unsigned Adapter::HandleError(unsigned code) {
    // The exchange hands the old value to one caller only, so threads that fail together still log
    // a single error.
    if (m_usable.exchange(false))
        Log::Error("Error {0} caught.", code);
    return code;
}

} // namespace Core::Windows::OpenGL
