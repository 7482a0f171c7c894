/*
 * Opens one OpenGL context through EGL and lends it to one thread at a time. `Create` tries the X
 * server where that is wanted and then a display without windows, and configures the context under
 * its own lock. The outermost `lock` makes the context current without a surface, and the matching
 * `unlock` releases it. `SwapChain` binds a window's surface only while it holds the lock, and
 * unbinds it again before letting go.
 */
#include "Platform/Graphics/Context.h"

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Platform::Graphics {
namespace {

/// The plain 24-bit configuration, which suits the visual of an ordinary window.
EGLConfig ChooseConfig(EGLDisplay display, bool forWindows) {
    // clang-format off
    const EGLint wanted[] = {EGL_SURFACE_TYPE, forWindows ? EGL_WINDOW_BIT : 0,
                             EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                             EGL_NONE};
    // clang-format on
    EGLint count = 0;
    // The first call only counts the matches, so that the list can be given the right size.
    if (!eglChooseConfig(display, wanted, nullptr, 0, &count) || count == 0)
        return nullptr;
    std::vector<EGLConfig> configs(count);
    eglChooseConfig(display, wanted, configs.data(), count, &count);

    // The sizes asked for are minimums, so the list can also hold deeper colours or an alpha
    // channel. Exactly 8 + 8 + 8 = 24 bits means neither; without such an entry the driver's first
    // choice is taken.
    const auto plain = std::ranges::find_if(configs, [display](EGLConfig config) {
        EGLint bits = 0;
        return eglGetConfigAttrib(display, config, EGL_BUFFER_SIZE, &bits) && bits == 24;
    });
    return plain != configs.end() ? *plain : configs.front();
}

/// OpenGL tells no date, but the text that names the vendor lies within the driver's own library.
std::optional<std::chrono::year_month_day> FindDriverDate() {
    // `dladdr` tells which loaded library contains an address, and that file's modification time,
    // cut to a whole day in UTC, stands for the date. `glGetString` needs a current context.
    Dl_info library{};
    struct stat file {};
    if (!dladdr(glGetString(GL_VENDOR), &library) || stat(library.dli_fname, &file) != 0)
        return std::nullopt;
    return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::from_time_t(file.st_mtime));
}

// The pointer leads to the context's handler member and not to a copy, so `SetErrorHandler` takes
// effect without registering again. An empty handler drops the message.
void GLAPIENTRY ForwardDebugMessage(GLenum, GLenum, GLuint id, GLenum, GLsizei, const GLchar* message,
                                    const void* handler) {
    if (const auto& errorHandler = *static_cast<const Context::ErrorHandler*>(handler))
        errorHandler(id, message);
}

} // namespace

std::unique_ptr<Context> Context::Create(const Options& options, std::string& failure) {
    if (!epoxy_has_egl() || !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base")) {
        failure = "No EGL driver is installed.";
        return nullptr;
    }

    std::unique_ptr<Context> context(new Context);
    const bool tryDesktop = options.Display == Displays::Desktop && std::getenv("DISPLAY");
    // Each attempt overwrites the members and the failure text of the one before. The text
    // therefore counts only when the result is null: it may remain from the first attempt although
    // the second succeeded.
    if (!(tryDesktop && context->Open(EGL_PLATFORM_X11_EXT, options.Debug, failure)) &&
        !context->Open(EGL_PLATFORM_SURFACELESS_MESA, options.Debug, failure))
        return nullptr;

    // `Configure` calls OpenGL, which needs the context to be current on this thread.
    const std::scoped_lock lock(*context);
    context->Configure();
    return context;
}

// The display stays initialised: EGL shares it across the process and counts no users.
Context::~Context() {
    if (m_context)
        eglDestroyContext(m_display, m_context);
}

bool Context::Open(unsigned platform, bool debug, std::string& failure) {
    // `SwapChain::Create` refuses to work when this is false.
    m_hasWindows = platform == EGL_PLATFORM_X11_EXT;
    m_display = eglGetPlatformDisplayEXT(platform, EGL_DEFAULT_DISPLAY, nullptr);
    if (!m_display || !eglInitialize(m_display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API)) {
        failure = "The EGL display cannot be opened.";
        return false;
    }

    // clang-format off
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 5,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_CONTEXT_FLAGS_KHR, debug ? EGL_CONTEXT_OPENGL_DEBUG_BIT_KHR : 0,
                                 EGL_NONE};
    // clang-format on
    m_config = ChooseConfig(m_display, m_hasWindows);
    // `lock` makes the context current with no surface at all, which requires this extension.
    if (m_config && epoxy_has_egl_extension(m_display, "EGL_KHR_surfaceless_context"))
        m_context = eglCreateContext(m_display, m_config, EGL_NO_CONTEXT, attributes);
    if (!m_context)
        failure = "The graphics driver does not offer OpenGL 4.5.";
    return m_context != nullptr;
}

void Context::Configure() {
    m_deviceName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_driverVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    m_driverDate = FindDriverDate();

    glEnable(GL_DEBUG_OUTPUT);
    // The driver now reports from within the failing call, on the thread that holds the lock. The
    // handler is thus never read while `SetErrorHandler` replaces it.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    // Everything is silenced first, and then errors and undefined behaviour reported by the API
    // are let through again.
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_FALSE);
    for (const GLenum type : {GL_DEBUG_TYPE_ERROR, GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR})
        glDebugMessageControl(GL_DEBUG_SOURCE_API, type, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    glDebugMessageCallback(ForwardDebugMessage, &m_errorHandler);
}

void Context::SetErrorHandler(ErrorHandler handler) {
    // Takes the bare mutex, since replacing the handler needs no current context. The mutex is
    // recursive, so the holder of the render lock may call this too.
    const std::scoped_lock lock(m_mutex);
    m_errorHandler = std::move(handler);
}

void Context::lock() {
    // A holder must not go through the turnstile: a waiter may stand in it until this very thread
    // lets go of the mutex, and both would wait for ever. The relaxed read suffices, because only
    // this thread ever stores its own id.
    if (IsHeldByThisThread()) {
        m_mutex.lock();
    } else {
        // Whoever waits for the mutex keeps the turnstile, so a thread that unlocks and at once
        // locks again queues behind it.
        const std::scoped_lock turn(m_turnstile);
        m_mutex.lock();
    }
    if (m_depth++ > 0)
        return;
    m_holder = std::this_thread::get_id();
    // EGL keeps the chosen API for each thread and starts with OpenGL ES, so a thread that is new
    // here has to select OpenGL first.
    eglBindAPI(EGL_OPENGL_API);
    Bind(EGL_NO_SURFACE);
}

void Context::unlock() {
    // Only the outermost unlock lets the context go, which must happen before the mutex is free: a
    // context can be current on just one thread at a time. The depth is guarded by the same mutex.
    if (--m_depth == 0) {
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        m_holder = std::thread::id();
    }
    m_mutex.unlock();
}

bool Context::Bind(void* surface) {
    return eglMakeCurrent(m_display, surface, surface, m_context);
}

} // namespace Platform::Graphics
