#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace Platform::Graphics {

/// The one OpenGL 4.5 core context of the process, and the render lock that guards it.
///
/// Hold it with `std::scoped_lock`: the outermost lock makes the context current on the calling thread, and its unlock
/// lets it go. The lock is re-entrant, and is the first in the order of locks.
class Context {
public:
    enum class Displays {
        Desktop, ///< The X server, or none where there is no server to reach.
        None,    ///< Draws into textures only.
    };

    struct Options {
        Displays Display = Displays::Desktop;
        bool Debug = false; ///< Asks the driver to check more, at some cost in speed.
    };

    /// Takes the driver's code and text for an error. It runs on the thread that holds the lock.
    using ErrorHandler = std::function<void(unsigned code, std::string_view message)>;

    /// Null, with the reason in `failure`, when no driver offers OpenGL 4.5.
    static std::unique_ptr<Context> Create(const Options& options, std::string& failure);
    ~Context();

    void lock();
    void unlock();
    bool IsHeldByThisThread() const { return m_holder.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

    /// The name of the graphics card, and the driver's version text.
    const std::string& DeviceName() const { return m_deviceName; }
    const std::string& DriverVersion() const { return m_driverVersion; }

    /// The date of the driver's file, where that can be found.
    const std::optional<std::chrono::year_month_day>& DriverDate() const { return m_driverDate; }

    /// Sets who hears of the errors in the driver's debug output.
    void SetErrorHandler(ErrorHandler handler);

private:
    friend class SwapChain;

    Context() = default;
    bool Open(unsigned platform, bool debug, std::string& failure);
    void Configure();

    /// Makes the context current with a window's surface, or with none.
    bool Bind(void* surface);

    void* m_display = nullptr;
    void* m_config = nullptr;
    void* m_context = nullptr;
    bool m_hasWindows = false;

    /// Held while waiting for the lock, so that a view with frame after frame to draw cannot keep a waiter out.
    std::mutex m_turnstile;
    std::recursive_mutex m_mutex;
    std::atomic<std::thread::id> m_holder;
    int m_depth = 0;

    std::string m_deviceName;
    std::string m_driverVersion;
    std::optional<std::chrono::year_month_day> m_driverDate;
    ErrorHandler m_errorHandler;
};

} // namespace Platform::Graphics
