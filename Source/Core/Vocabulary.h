#pragma once

// The everyday types, which every layer above the platform uses unqualified. Those that are only declared here still
// need their own header where they are used.

#include "Core/Types/Ref.h"
#include "Core/Types/String.h"
#include "Core/Types/Uuid.h"

namespace Core {
class Log;
}

namespace Core::Types {
struct Color;
}

namespace Core::Types::Composite {
struct Matrix4f;
struct Vector2f;
struct Vector2i;
struct Vector3f;
struct Vector4f;
} // namespace Core::Types::Composite

namespace Core::IO {
class BlockTree;
class Buffer;
class StreamReader;
class StreamWriter;
class StreamingContext;

/// The version of a stored format, as in 240000003.
using FileVersion = std::int32_t;
} // namespace Core::IO

namespace Core::Imaging {
class Image;
}

namespace Vocabulary {
using Core::Log;
using Core::Imaging::Image;
using Core::IO::BlockTree;
using Core::IO::Buffer;
using Core::IO::FileVersion;
using Core::IO::StreamingContext;
using Core::IO::StreamReader;
using Core::IO::StreamWriter;
using Core::Types::Color;
using Core::Types::Format;
using Core::Types::MakeRef;
using Core::Types::Ref;
using Core::Types::String;
using Core::Types::Uuid;
using Core::Types::Composite::Matrix4f;
using Core::Types::Composite::Vector2f;
using Core::Types::Composite::Vector2i;
using Core::Types::Composite::Vector3f;
using Core::Types::Composite::Vector4f;
} // namespace Vocabulary

// clang-format off
namespace Application { using namespace Vocabulary; }
namespace Communication { using namespace Vocabulary; }
namespace Core { using namespace Vocabulary; }
namespace Interoperability { using namespace Vocabulary; }
namespace Library { using namespace Vocabulary; }
namespace Model { using namespace Vocabulary; }
namespace Tests { using namespace Vocabulary; }
namespace UI { using namespace Vocabulary; }
// clang-format on
