#pragma once

#include "Core/Vocabulary.h"
#include "Platform/Desktop/Dialogs.h"

namespace Core::Windows {

/// The entries of a filter text such as "Images#*.png;*.jpg#All files#*.*#".
std::vector<Platform::Desktop::FileFilter> ParseFileFilters(const String& filter);

} // namespace Core::Windows
