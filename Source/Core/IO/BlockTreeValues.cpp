/*
 * Converts between typed values and the raw bytes of child nodes. Getters of a fixed size end in
 * `GetData`, which finds the child and demands the exact size; putters of plain bytes end in
 * `PutData`, which appends a child. Strings and streamable objects add steps of their own. No type
 * is stored with the bytes, so reader and writer must agree on the width. As lookups take the
 * first match, putting a name a second time does not change what the getters return.
 */
#include "Core/IO/BlockTree.h"

#include "Core/Types/Color.h"
#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Types/Composite/Vector2f.h"
#include "Core/Types/Composite/Vector3f.h"
#include "Core/Types/XyyColor.h"

namespace Core::IO {

// `Get` and `Put` copy `sizeof(T)` bytes, so padding or a new member would change the stored
// length, and `GetData` would refuse data written before.
static_assert(sizeof(Vector2f) == 8 && sizeof(Vector3f) == 12 && sizeof(Types::XyyColor) == 12 &&
                  sizeof(Matrix4f) == 64,
              "These are stored as they lie in memory.");

bool BlockTree::GetData(StreamingContext& context, const String& name, void* destination, std::size_t size) const {
    const BlockTree* child = FindChild(name);
    if (!child)
        return false;
    // Empty data is an error even when `size` is 0. The destination is written only after this
    // check, so a failure leaves it untouched.
    if (child->m_data.empty() || child->m_data.size() != size) {
        context.SetError();
        return false;
    }
    std::memcpy(destination, child->m_data.data(), size);
    return true;
}

// A null source makes a child without data, whatever `size` says. `GetData` refuses such a child,
// while `GetArray` reads it as no elements.
bool BlockTree::PutData(StreamingContext&, const String& name, const void* source, std::size_t size) {
    CreateWithData(name, this, source ? ByteSpan(static_cast<const std::uint8_t*>(source), size) : ByteSpan());
    return true;
}

// Reads the byte as an integer first, because a byte such as 2 copied straight into a `bool` would
// not be a valid value of that type.
bool BlockTree::Get(StreamingContext& context, const String& name, bool& value) const {
    const auto stored = Find<std::uint8_t>(context, name);
    if (stored)
        value = *stored != 0;
    return stored.has_value();
}

bool BlockTree::GetBool(StreamingContext& context, const String& name, bool& value) const {
    // All four bytes count: 00 01 00 00 is 256 on a little-endian host and so true, although its
    // first byte is 0.
    const auto stored = Find<std::int32_t>(context, name);
    if (stored)
        value = *stored != 0;
    return stored.has_value();
}

bool BlockTree::GetColor(StreamingContext& context, const String& name, Color& value) const {
    const auto stored = Find<std::array<std::uint8_t, 4>>(context, name);
    if (stored)
        value = std::make_from_tuple<Color>(*stored);
    return stored.has_value();
}

bool BlockTree::PutColor(StreamingContext& context, const String& name, const Color& value) {
    return Put(context, name, std::array{value.Red, value.Green, value.Blue, value.Alpha});
}

bool BlockTree::GetUuid(StreamingContext& context, const String& name, Uuid& value) const {
    const auto stored = Find<Uuid::Bytes>(context, name);
    if (stored)
        value = Uuid::FromBytes(*stored);
    return stored.has_value();
}

bool BlockTree::PutUuid(StreamingContext& context, const String& name, const Uuid& value) {
    return Put(context, name, value.ToBytes());
}

bool BlockTree::GetString(StreamingContext& context, const String& name, String& value) const {
    const BlockTree* child = FindChild(name);
    if (!child)
        return false;

    const ByteSpan data = child->Data();
    // The length varies, so the check looks for a closing 0 unit instead of a size. On a
    // little-endian host 41 00 42 00 00 00 passes and gives "AB".
    if (data.size() < sizeof(char16_t) || data[data.size() - 2] != 0 || data.back() != 0) {
        value = nullptr;
        context.SetError();
        return false;
    }
    const std::vector<char16_t> units = child->DataAs<char16_t>();
    // The text stops at the first 0 unit, even when more follow: 41 00 00 00 42 00 00 00 gives
    // "A".
    value = std::u16string_view(units.begin(), std::ranges::find(units, u'\0'));
    return true;
}

bool BlockTree::PutString(StreamingContext& context, const String& name, const String& value) {
    // The `+ 1` stores the terminator that `GetString` demands, so a text of two units takes 6
    // bytes.
    return value.IsNotNull() && PutArray(context, name, std::span(value.Text(), value.Length() + 1));
}

bool BlockTree::GetStreamable(StreamingContext& context, const String& name, Streamable& object) const {
    const BlockTree* child = FindChild(name);
    if (!child)
        return false;
    // `Load` works on the caller's object itself, and nothing here restores it, so a failure may
    // leave it partly changed.
    if (object.Load(context, *child))
        return true;
    context.SetError();
    return false;
}

bool BlockTree::PutStreamable(StreamingContext& context, const String& name, const Streamable& object) {
    BlockTree& child = AddChild(name);
    if (object.Save(context, child))
        return true;
    // This drops the tree's `Ref`, so `child` may no longer exist after this line.
    child.Delete();
    context.SetError();
    return false;
}

bool BlockTree::GetVector2f(StreamingContext& context, const String& name, Vector2f& value) const {
    return Get(context, name, value);
}

bool BlockTree::GetVector3f(StreamingContext& context, const String& name, Vector3f& value) const {
    return Get(context, name, value);
}

bool BlockTree::GetXyyColor(StreamingContext& context, const String& name, Types::XyyColor& value) const {
    return Get(context, name, value);
}

bool BlockTree::GetMatrix(StreamingContext& context, const String& name, Matrix4f& value) const {
    return Get(context, name, value);
}

// `value` is a `std::uint8_t`, so `Put` resolves to the plain-value template and not to the `bool`
// overload, which would call back into this method.
bool BlockTree::PutByte(StreamingContext& context, const String& name, std::uint8_t value) {
    return Put(context, name, value);
}

bool BlockTree::PutUInt16(StreamingContext& context, const String& name, std::uint16_t value) {
    return Put(context, name, value);
}

bool BlockTree::PutInt32(StreamingContext& context, const String& name, std::int32_t value) {
    return Put(context, name, value);
}

// Leaves the same four bytes as `PutInt32` would. The sign is not recorded, so 0xFFFFFFFF reads
// back as -1 into a signed target.
bool BlockTree::PutUInt32(StreamingContext& context, const String& name, std::uint32_t value) {
    return Put(context, name, value);
}

bool BlockTree::PutFloat(StreamingContext& context, const String& name, float value) {
    return Put(context, name, value);
}

bool BlockTree::PutVector2f(StreamingContext& context, const String& name, const Vector2f& value) {
    return Put(context, name, value);
}

bool BlockTree::PutVector3f(StreamingContext& context, const String& name, const Vector3f& value) {
    return Put(context, name, value);
}

bool BlockTree::PutMatrix(StreamingContext& context, const String& name, const Matrix4f& value) {
    return Put(context, name, value);
}

} // namespace Core::IO
