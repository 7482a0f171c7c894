#pragma once

#include "Core/Vocabulary.h"

#include <cstdint>
#include <string>

/// Paths come from project files made on any system, so both "/" and "\" separate their components. Empty components do
/// not count.
namespace Core::IO {

/// The directory, "/" and the name; the name alone when the directory is null.
String CombinePath(const String& directory, const String& name);

/// The path without its last component and one character before it. Null for a path of one component, unless that lies
/// in the root "/".
String GetParentPath(const String& path);

/// The last component. A path of one component comes back whole, unless that lies in the root "/".
String GetFileName(const String& path);

/// The last of the parts between dots, if there are two or more; else null. Separators are not looked at.
String GetFileExtension(const String& name);

/// The path as the operating system takes it: UTF-8, with "/" for "\".
std::string ToSystemPath(const String& path);

/// False for a directory.
bool FileExists(const String& path);

/// Fails when there is something at `to` already.
bool MoveFile(const String& from, const String& to);

bool RemoveFile(const String& path);

/// The low 32 bits of the file's size in bytes; 0 when there is no such file.
std::uint32_t GetFileLength(const String& path);

} // namespace Core::IO
