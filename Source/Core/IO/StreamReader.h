#pragma once

#include "Core/IO/StoredValue.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace Core::IO {

/// Reads little-endian data from memory, a file or a zlib stream. One thread uses a reader.
///
/// A read that finds too few bytes sets the error flag. The flag stays set and every later read gives nothing, so a
/// caller reads a whole record and tests `HasError` once. A loop over a stored count must test it in every round.
///
///     const auto kind = reader.Read<Kinds>();
///     reader.ReadFields(m_id, m_name, m_position);
///     m_levels = reader.ReadBlock();
class StreamReader {
public:
    /// What `GetRemaining` gives when the reader cannot tell.
    static constexpr std::size_t UnknownSize = static_cast<std::size_t>(-1);

    /// The most bytes that a source of unknown size, as the content of a zlib stream, may deliver in all. The content
    /// of a project is held in memory whole: 8 GiB is seven times that of a venue of five models of 220 MiB each, twice
    /// the largest block that the format can hold, and as much as a machine that shows such a project has. A source
    /// that delivers more is damaged (`InflateStreamReader`), and a field that asks for more fails before it takes
    /// memory.
    static constexpr std::size_t MaximumContentSize = std::size_t{8} << 30;

    /// The most characters that one text may hold. A text is copied into UTF-16, two bytes for each, so it is bounded
    /// on its own and far below the content: 16 Mi characters, 32 MiB in memory, are thousands of pages, where the
    /// longest name or note of a show has a few thousand characters. A longer text is damage, and its read fails.
    static constexpr std::size_t MaximumTextLength = std::size_t{1} << 24;

    /// The most bytes that a text of `MaximumTextLength` characters takes in UTF-8, three for each unit as
    /// `StreamWriter` writes them. A text of more bytes is refused before it is read.
    static constexpr std::size_t MaximumUtf8TextSize = 3 * MaximumTextLength;

    virtual ~StreamReader() = default;

    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    /// The bytes consumed since the start.
    virtual std::size_t GetPosition() const = 0;

    /// The bytes left, or `UnknownSize`.
    virtual std::size_t GetRemaining() = 0;

    /// Moves to `offset`, counted from the start when `absolute` and else from the position. A place that the reader
    /// cannot reach sets the error flag.
    virtual void Seek(std::int64_t offset, bool absolute) = 0;

    bool HasError() const { return m_error; }

    /// For callers too, when the bytes make no sense.
    void SetError() {
        m_error = true;
        m_end = m_next;
    }

    // Bytes. A null destination skips them.

    /// Reads exactly `size` bytes, or sets the error flag.
    void Read(void* destination, std::size_t size) {
        if (size != 0 && size <= Unread())
            Take(destination, size);
        else
            ReadBeyondWindow(destination, size);
    }

    /// Reads up to `size` bytes and returns their number.
    virtual std::size_t ReadSome(void* destination, std::size_t size) = 0;

    void Skip(std::size_t size) { Read(nullptr, size); }

    // Values: a plain value, a one-byte `bool`, or a `String`, `Uuid` or `Color` in the forms given below.

    /// The next value, or `T{}` when the read fails.
    template <typename T>
    T Read() {
        T value{};
        Read(value);
        return value;
    }

    /// A failed read leaves a plain value as it was.
    template <PlainValue T>
    void Read(T& value) {
        std::byte bytes[sizeof(T)];
        Read(bytes, sizeof(T));
        if (!m_error)
            std::memcpy(static_cast<void*>(&value), bytes, sizeof(T));
    }
    void Read(bool& value);
    void Read(String& value) { value = ReadString(); }
    void Read(Uuid& value) { value = ReadUuid(); }
    void Read(Color& value);

    /// Reads the values one after the other.
    template <typename... Values>
    void ReadFields(Values&... values) {
        (Read(values), ...);
    }

    std::uint32_t ReadUInt32() { return Read<std::uint32_t>(); }

    /// A truth value stored in four bytes.
    bool ReadBool32() { return ReadUInt32() != 0; }

    /// 16 bytes in the order of the text form; nil when the read fails.
    Uuid ReadUuid();

    /// The bytes red, green, blue, alpha. `Read(&color, sizeof color)` reads one that is stored in memory order.
    Color ReadColor();

    // Arrays. Memory grows only as bytes arrive and never beyond what the source can still deliver, or
    // `MaximumContentSize` where it cannot tell, so the count may come from the data. A failed read, or memory that
    // runs out, gives no elements, logs where the array began, and sets the error flag.

    /// `count` elements as they lie in memory.
    template <typename T = std::uint8_t>
    std::vector<T> ReadArray(std::size_t count);

    /// A u32 number of bytes, then the elements. Bytes too few for a last element are skipped.
    template <typename T = std::uint8_t>
    std::vector<T> ReadBlock() {
        const std::size_t size = ReadUInt32();
        std::vector<T> values = ReadArray<T>(size / sizeof(T));
        Skip(size % sizeof(T));
        return m_error ? std::vector<T>() : std::move(values);
    }

    // Text. A failed read gives a null string, and so does invalid UTF-8, which leaves the error flag clear. A text of
    // more than `MaximumTextLength` characters is a failed read.

    /// A u32 n, then n - 1 bytes of UTF-8. An n of 0 stands for the null string.
    String ReadString();

    /// Text up to a 0 unit: ISO 8859-1, UTF-16 units as they are, and UTF-8.
    String ReadCString();
    String ReadWideCString();
    String ReadUtf8CString();

    /// Text up to LF, CR, CR LF or the end of the data: ISO 8859-1, UTF-16 units as they are, UTF-8, and UTF-16 with
    /// its surrogates checked. After the last line they give a null string.
    String ReadLine();
    String ReadWideLine();
    String ReadUtf8Line();
    String ReadUtf16Line();

protected:
    /// The bytes of a text without its terminator; none when there is no text to read.
    using RawText = std::optional<std::string>;

    static constexpr char16_t LineFeed = u'\n';
    static constexpr char16_t CarriageReturn = u'\r';

    StreamReader() = default;

    /// Serves a `Read` that the window cannot.
    virtual void ReadBeyondWindow(void* destination, std::size_t size) = 0;

    /// `unitSize` is 1 or 2 bytes.
    virtual RawText ReadRawCString(std::size_t unitSize) = 0;
    virtual RawText ReadRawLine(std::size_t unitSize) = 0;

    // The window holds the bytes that are at hand, which lets a small read be an inlined copy. It is empty after an
    // error.

    ByteSpan Window() const { return {m_next, m_end}; }
    std::size_t Unread() const { return static_cast<std::size_t>(m_end - m_next); }

    void SetWindow(ByteSpan bytes) {
        m_next = bytes.data();
        m_end = m_next + bytes.size();
    }

    /// Consumes bytes of the window.
    void Take(void* destination, std::size_t size) {
        if (destination)
            std::memcpy(destination, m_next, size);
        m_next += size;
    }

    /// The most bytes that the next field may hold: the remaining ones, or `MaximumContentSize` where they are unknown.
    std::size_t FieldCapacity() {
        const std::size_t remaining = GetRemaining();
        return remaining == UnknownSize ? MaximumContentSize : remaining;
    }

    /// The most bytes that a text of units of `unitSize` bytes may take before its terminator: UTF-8 or ISO 8859-1 for
    /// 1, UTF-16 for 2.
    static constexpr std::size_t MaximumTextSize(std::size_t unitSize) {
        return unitSize == 1 ? MaximumUtf8TextSize : MaximumTextLength * unitSize;
    }

    /// Sets the error flag and logs that a field of `size` bytes, which began at `start`, could not be read: `reason`
    /// says why.
    void RefuseField(const char* kind, std::uint64_t size, std::size_t start, const char* reason);

    /// The position that a `Seek` aims at; none when it lies before the start.
    std::optional<std::size_t> SeekTarget(std::int64_t offset, bool absolute) const;

    /// The unit that `bytes` starts with.
    static char16_t UnitAt(ByteSpan bytes, std::size_t unitSize) {
        return static_cast<char16_t>(unitSize == 1 ? bytes[0] : bytes[0] | bytes[1] << 8);
    }

private:
    /// Runs a read of text, which fails when the text is longer than `MaximumTextLength` or memory runs out while it is
    /// gathered or decoded.
    template <typename ReadText>
    String GuardedText(ReadText read);

    const std::uint8_t* m_next = nullptr;
    const std::uint8_t* m_end = nullptr;
    bool m_error = false;
};

template <typename T>
std::vector<T> StreamReader::ReadArray(std::size_t count) {
    static_assert(std::is_trivially_copyable_v<T>);
    constexpr std::size_t ElementsPerStep = 65536 / sizeof(T) + 1;

    if (m_error)
        return {};
    const std::size_t start = GetPosition();
    const bool knowsRemaining = GetRemaining() != UnknownSize;
    const std::uint64_t size = std::uint64_t{count} * sizeof(T);
    if (count > FieldCapacity() / sizeof(T)) {
        RefuseField("an array", size, start, "more than the data can still hold");
        return {};
    }
    std::vector<T> values;
    try {
        while (values.size() < count) {
            const std::size_t held = values.size();
            values.resize(knowsRemaining ? count : std::min(count, held + ElementsPerStep));
            Read(values.data() + held, (values.size() - held) * sizeof(T));
            if (m_error) {
                RefuseField("an array", size, start, "the data ends or fails within it");
                return {};
            }
        }
    } catch (const std::bad_alloc&) {
        RefuseField("an array", size, start, "more memory than there is");
        return {};
    }
    return values;
}

} // namespace Core::IO
