#pragma once

#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"

#include <gtest/gtest.h>

#include <vector>

// An `item` has `WriteStream(context, writer)`. A `Class` has the static `ReadStream(context, reader, arguments...)`
// and `ReadBlockTree(context, element, arguments...)`, where the arguments are most often just the project.

namespace Tests {

inline constexpr FileVersion LatestVersion = Model::Base::ProjectSerializationContext::LatestVersion;

/// The stream form of an item.
template <typename Item>
std::vector<std::uint8_t> StreamOf(const Item& item, FileVersion version = LatestVersion) {
    Model::Base::ProjectSerializationContext context(version);
    Buffer buffer;
    Core::IO::MemoryStreamWriter writer(buffer);
    item.WriteStream(context, writer);
    EXPECT_FALSE(context.Failed(writer));
    return {buffer.Bytes().begin(), buffer.Bytes().end()};
}

/// Reads a stream form, which must be sound and leave no byte over.
template <typename Class, typename... Arguments>
auto FromStream(Core::IO::ByteSpan bytes, FileVersion version, Arguments&&... arguments) {
    Model::Base::ProjectDeserializationContext context(version);
    Core::IO::MemoryStreamReader reader(bytes);
    auto item = Class::ReadStream(context, reader, arguments...);
    EXPECT_FALSE(context.Failed(reader));
    EXPECT_EQ(reader.GetRemaining(), 0u);
    return item;
}

/// Writes an item in the latest version and reads it back.
template <typename Class, typename Item, typename... Arguments>
auto ThroughStream(const Item& item, Arguments&&... arguments) {
    return FromStream<Class>(StreamOf(item), LatestVersion, arguments...);
}

/// Expects that a stream form which is cut short anywhere gives an error and no item.
template <typename Class, typename... Arguments>
void ExpectEveryCutFails(Core::IO::ByteSpan bytes, FileVersion version, Arguments&&... arguments) {
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        Model::Base::ProjectDeserializationContext context(version);
        Core::IO::MemoryStreamReader reader(bytes.first(length));
        const bool gaveItem = static_cast<bool>(Class::ReadStream(context, reader, arguments...));
        ASSERT_TRUE(!gaveItem && context.Failed(reader)) << "cut after " << length << " bytes";
    }
}

/// Reads a tree form, which must be sound.
template <typename Class, typename... Arguments>
auto FromTree(const BlockTree& element, FileVersion version, Arguments&&... arguments) {
    Model::Base::ProjectDeserializationContext context(version);
    auto item = Class::ReadBlockTree(context, element, arguments...);
    EXPECT_FALSE(context.HasError());
    return item;
}

} // namespace Tests
