#pragma once

#include "Core/IO/BlockTree.h"

#include <optional>
#include <vector>

namespace Core::Windows {
struct WindowPlacement;
}

namespace Model::Base {

/// Named bytes that the user interface keeps with a project. Changes are neither announced nor undone. It belongs to
/// the main thread.
class UISettings final : public BlockTree::Streamable {
public:
    /// Names are case-sensitive. The bytes last until the value is set again.
    std::optional<Core::IO::ByteSpan> GetValue(const String& name) const;
    void SetValue(const String& name, Core::IO::ByteSpan bytes);

    /// Where the window of the item with `identifier` stood. A placement from another computer is not given out.
    std::optional<Core::Windows::WindowPlacement> GetPlacement(const String& name, const Uuid& identifier) const;
    void SetPlacement(const String& name, const Uuid& identifier, const Core::Windows::WindowPlacement& placement);

    bool Save(StreamingContext& context, BlockTree& element) const override;
    bool Load(StreamingContext& context, const BlockTree& element) override;

    void WriteStream(StreamWriter& writer) const;
    void ReadStream(StreamReader& reader);

private:
    struct Value {
        String Name;
        std::vector<std::uint8_t> Bytes;
    };

    std::vector<Value> m_values; ///< In order of insertion.
};

} // namespace Model::Base
