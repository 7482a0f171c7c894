#pragma once

#include "Core/IO/StoredValue.h"
#include "Core/IO/StreamingContext.h"

#include <cstring>
#include <optional>
#include <vector>

namespace Core::Types {
struct XyyColor;
}

namespace Core::IO {

/// A node of a tree of named byte blocks, in which objects store their values by key. A node owns its children, which
/// keep their order and may share a name. One thread uses a tree.
///
///     BlockTree& element = parent.AddChild("Camera");       if (element.Name() != "Camera")
///     element.Put(context, "Name", m_name);                     return nullptr;
///     element.Put(context, "Kind", m_kind);                 element.Get(context, "Name", m_name);
class BlockTree final : public ReferenceCounted {
public:
    /// An object that stores itself in a node. Both operations return true on success.
    class Streamable {
    public:
        virtual ~Streamable() = default;

        virtual bool Save(StreamingContext& context, BlockTree& node) const = 0;
        virtual bool Load(StreamingContext& context, const BlockTree& node) = 0;
    };

    /// The most levels that a tree in a stream may have, the root's included.
    static constexpr int MaximumDepth = 256;

    explicit BlockTree(const String& name);
    ~BlockTree() override;

    BlockTree(const BlockTree&) = delete;
    BlockTree& operator=(const BlockTree&) = delete;

    /// A new node: the last child of `parent`, or a root.
    static Ref<BlockTree> Create(const String& name, BlockTree* parent = nullptr);
    static Ref<BlockTree> CreateWithData(const String& name, BlockTree* parent, ByteSpan data);

    /// A new last child, which lives as long as it stays in the tree.
    BlockTree& AddChild(const String& name);

    /// Takes the node out of its parent. That ends it and its subtree, unless a `Ref` holds it.
    void Delete();

    const String& Name() const { return m_name; }
    BlockTree* Parent() const { return m_parent; }

    ByteSpan Data() const { return m_data; }
    void SetData(ByteSpan data);

    /// The data as elements in memory order. Bytes too few for a last element are ignored.
    template <typename T>
    std::vector<T> DataAs() const;

    /// The children in order: `for (const BlockTree& child : node.Children())`.
    auto Children() const { return std::ranges::transform_view(m_children, &Dereference); }

    /// The first child with exactly this name, or null. A null name matches nothing.
    const BlockTree* FindChild(const String& name) const;
    BlockTree* FindChild(const String& name);

    // Getters read the first child with the name and return whether they did. A missing child is no error, so the
    // value keeps its default. A child of the wrong size also leaves the value alone, but sets the context's flag.

    /// A plain value, a one-byte `bool`, a `String`, a `Uuid`, a `Color` or a streamable object.
    template <PlainValue T>
    bool Get(StreamingContext& context, const String& name, T& value) const {
        return GetData(context, name, &value, sizeof(T));
    }
    bool Get(StreamingContext& context, const String& name, bool& value) const;
    bool Get(StreamingContext& context, const String& name, String& value) const {
        return GetString(context, name, value);
    }
    bool Get(StreamingContext& context, const String& name, Uuid& value) const { return GetUuid(context, name, value); }
    bool Get(StreamingContext& context, const String& name, Color& value) const {
        return GetColor(context, name, value);
    }
    bool Get(StreamingContext& context, const String& name, Streamable& object) const {
        return GetStreamable(context, name, object);
    }

    /// The value that `Get` reads, if it reads one.
    template <typename T>
    std::optional<T> Find(StreamingContext& context, const String& name) const {
        T value{};
        return Get(context, name, value) ? std::optional<T>(std::move(value)) : std::nullopt;
    }

    /// Exactly `size` bytes.
    bool GetData(StreamingContext& context, const String& name, void* destination, std::size_t size) const;

    /// As many elements as the child holds, in place of those in `values`.
    template <typename T>
    bool GetArray(const String& name, std::vector<T>& values) const {
        const BlockTree* child = FindChild(name);
        if (child)
            values = child->DataAs<T>();
        return child != nullptr;
    }

    /// A truth value stored in four bytes. One stored in a single byte is read by `GetByte` or `Get`.
    bool GetBool(StreamingContext& context, const String& name, bool& value) const;

    // `Get` with the stored form spelled out, which the compiler then holds the target to.

    template <SizedValue<1> T>
    bool GetByte(StreamingContext& context, const String& name, T& value) const {
        return Get(context, name, value);
    }
    template <SizedValue<2> T>
    bool GetUInt16(StreamingContext& context, const String& name, T& value) const {
        return Get(context, name, value);
    }
    template <SizedValue<4> T>
    bool GetInt32(StreamingContext& context, const String& name, T& value) const {
        return Get(context, name, value);
    }
    bool GetVector2f(StreamingContext& context, const String& name, Vector2f& value) const;
    bool GetVector3f(StreamingContext& context, const String& name, Vector3f& value) const;
    bool GetXyyColor(StreamingContext& context, const String& name, Types::XyyColor& value) const;
    bool GetMatrix(StreamingContext& context, const String& name, Matrix4f& value) const;

    /// The bytes red, green, blue, alpha.
    bool GetColor(StreamingContext& context, const String& name, Color& value) const;

    /// 16 bytes in the order of the text form.
    bool GetUuid(StreamingContext& context, const String& name, Uuid& value) const;

    /// UTF-16 that ends in a 0 unit. Other data makes the value null, and sets the flag.
    bool GetString(StreamingContext& context, const String& name, String& value) const;

    /// Lets the object load itself from the child. A failure sets the flag.
    bool GetStreamable(StreamingContext& context, const String& name, Streamable& object) const;

    // Putters append a child in the form that the matching getter reads, even when one has the name already. They
    // return whether they did, and a failure sets the context's flag.

    /// The value's type sets its width, so name the type for anything but a fixed-width field.
    template <PlainValue T>
    bool Put(StreamingContext& context, const String& name, const T& value) {
        return PutData(context, name, &value, sizeof(T));
    }
    template <std::same_as<bool> Flag>
    bool Put(StreamingContext& context, const String& name, Flag value) {
        return PutByte(context, name, value);
    }
    bool Put(StreamingContext& context, const String& name, const String& value) {
        return PutString(context, name, value);
    }
    bool Put(StreamingContext& context, const String& name, const Uuid& value) { return PutUuid(context, name, value); }
    bool Put(StreamingContext& context, const String& name, const Color& value) {
        return PutColor(context, name, value);
    }
    bool Put(StreamingContext& context, const String& name, const Streamable& object) {
        return PutStreamable(context, name, object);
    }

    bool PutData(StreamingContext& context, const String& name, const void* source, std::size_t size);

    template <PlainArray Array>
    bool PutArray(StreamingContext& context, const String& name, const Array& values) {
        const ByteSpan bytes = BytesOf(values);
        return PutData(context, name, bytes.data(), bytes.size());
    }

    bool PutByte(StreamingContext& context, const String& name, std::uint8_t value);
    bool PutUInt16(StreamingContext& context, const String& name, std::uint16_t value);
    bool PutInt32(StreamingContext& context, const String& name, std::int32_t value);
    bool PutUInt32(StreamingContext& context, const String& name, std::uint32_t value);
    bool PutFloat(StreamingContext& context, const String& name, float value);
    bool PutVector2f(StreamingContext& context, const String& name, const Vector2f& value);
    bool PutVector3f(StreamingContext& context, const String& name, const Vector3f& value);
    bool PutMatrix(StreamingContext& context, const String& name, const Matrix4f& value);
    bool PutColor(StreamingContext& context, const String& name, const Color& value);
    bool PutUuid(StreamingContext& context, const String& name, const Uuid& value);

    /// A null string writes no child, which is no error.
    bool PutString(StreamingContext& context, const String& name, const String& value);

    /// Lets the object save itself in a new child, which goes again when it fails.
    bool PutStreamable(StreamingContext& context, const String& name, const Streamable& object);

    // In a stream a node is its name as ISO 8859-1 with a 0 byte, a u32 length and the data, then a u32 count and the
    // children.

    /// Reads a root with its subtree. Null when the data is cut short or too deep.
    static Ref<BlockTree> Read(StreamReader& reader) { return ReadChildren(nullptr, 1, reader); }

    /// Reads `count` nodes, appends them to `parent` if there is one, and returns the last. A failure gives null and
    /// appends nothing.
    static Ref<BlockTree> ReadChildren(BlockTree* parent, std::uint32_t count, StreamReader& reader);

    /// Writes the node with its subtree. False when the writer has failed.
    bool Write(StreamWriter& writer) const;

private:
    static const BlockTree& Dereference(const Ref<BlockTree>& node) { return *node; }
    static Ref<BlockTree> ReadNode(StreamReader& reader, int depth);

    void Adopt(Ref<BlockTree> child);

    BlockTree* m_parent = nullptr;
    std::vector<Ref<BlockTree>> m_children;
    String m_name;
    std::vector<std::uint8_t> m_data;
};

template <typename T>
std::vector<T> BlockTree::DataAs() const {
    static_assert(std::is_trivially_copyable_v<T>);
    std::vector<T> values(m_data.size() / sizeof(T));
    if (!values.empty())
        std::memcpy(static_cast<void*>(values.data()), m_data.data(), values.size() * sizeof(T));
    return values;
}

} // namespace Core::IO
