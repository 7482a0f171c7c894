#pragma once

#include "Core/Windows/WindowHandle.h"

#include <memory>
#include <string_view>

namespace Model::Base {
class Project;
}

namespace UI::Windows {

/// The built-in file with the project that a program presents: a zlib stream around a project stream.
inline constexpr std::string_view BuiltInProjectName = "Projects/Startup.bin";

/// The one project of a run. Both members are empty when the user has cancelled the choice.
struct StartupProject {
    std::unique_ptr<Model::Base::Project> Project; ///< It has at least one view.
    String Failure;                                ///< Names the file and what is wrong with it.
};

/// Reads the built-in project, or when there is no sound one, a file that the user chooses. `owner` owns that dialog.
StartupProject LoadStartupProject(Core::Windows::WindowHandle owner);

} // namespace UI::Windows
