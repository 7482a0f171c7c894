#pragma once

#include "Core/BuiltInFiles.h"
#include "Core/Vocabulary.h"

#include <mutex>

namespace Core {

/// The base of a run's one application object. The main thread makes it first and destroys it last.
class Process {
public:
    /// How the first window is to appear.
    enum class ShowCommand { Normal, Minimized, Maximized };

    Process();
    virtual ~Process();

    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// The first process object that was made, until it goes.
    static Process* GetCurrent();

    virtual void Start(ShowCommand /*show*/, const String& /*path*/) {}
    virtual void Activate() {}
    /// The desktop asks the program to open a file.
    virtual void OnExternalRequest(const String& /*path*/) {}
    virtual void Quit() {}
    virtual void Shutdown() {}

    /// The folder that was set, or else the program's own, without a closing separator. Null when it is unknown.
    /// Any thread may ask.
    String GetApplicationDirectory() const;
    void SetApplicationDirectory(const String& directory);

    /// The built-in file with exactly this name, or null. Any thread may ask.
    static const EmbeddedFile* FindEmbeddedFile(std::string_view name) { return BuiltInFiles::Find(name); }
    static const EmbeddedFile* FindEmbeddedFileByName(const String& name) { return FindEmbeddedFile(name.ToAscii()); }

private:
    mutable std::mutex m_lock; ///< A leaf.
    mutable String m_applicationDirectory;
};

} // namespace Core
