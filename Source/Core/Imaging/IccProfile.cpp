/*
 * Builds an sRGB profile in memory and wraps it as the payload of a JPEG APP2 segment. `IccData`
 * appends big-endian numbers and text, from which `IccType` and `IccText` make the data of a tag.
 * `IccProfile` places that data behind a table of offsets and makes the header last, because the
 * header starts with the total size.
 */
#include "Core/Imaging/IccProfile.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

namespace Core::Imaging {
namespace {

/// A piece of a profile, in which all numbers are big-endian.
struct IccData {
    std::vector<std::uint8_t> Bytes;

    std::size_t Size() const { return Bytes.size(); }

    IccData& Append(const IccData& other) {
        Bytes.insert(Bytes.end(), other.Bytes.begin(), other.Bytes.end());
        return *this;
    }
    IccData& Ascii(std::string_view text) { return Append({{text.begin(), text.end()}}); }
    IccData& Zeros(std::size_t count) { return Append({std::vector<std::uint8_t>(count)}); }
    // Keeps the low 16 bits, which lets `U32` pass its whole value for the lower half.
    IccData& U16(std::size_t value) { return Append({{std::uint8_t(value >> 8), std::uint8_t(value)}}); }
    IccData& U32(std::size_t value) { return U16(value >> 16).U16(value); }

    /// Numbers with 16 bits before the point and 16 behind it.
    IccData& Fixed(std::initializer_list<double> values) {
        // 0.9642 becomes 63190, or 0000F6D6. A negative value is stored as two's complement:
        // -0.050216 becomes -3291, or FFFFF325.
        for (const double value : values)
            U32(static_cast<std::uint32_t>(std::lround(value * 65536)));
        return *this;
    }
};

struct IccTag {
    std::initializer_list<std::string_view> Signatures; ///< All of the tags that share the data.
    IccData Data;
};

constexpr std::size_t IccHeaderSize = 128;
constexpr std::initializer_list<double> D50White = {0.9642, 1.0, 0.8249};

IccData IccType(std::string_view signature) {
    return IccData().Ascii(signature).Zeros(4);
}

IccData IccText(std::string_view text) {
    constexpr std::size_t RecordCount = 1;
    constexpr std::size_t RecordSize = 12;
    constexpr std::size_t TextOffset = 28;

    // Seven fields of 4 bytes come before the text, hence its offset of 28. The length is in
    // bytes: 8 for "sRGB".
    IccData data = IccType("mluc").U32(RecordCount).U32(RecordSize).Ascii("enUS").U32(2 * text.size()).U32(TextOffset);
    // One character becomes one UTF-16 unit, so the text must be ASCII.
    for (const char character : text)
        data.U16(character);
    return data;
}

IccData IccHeader(std::size_t profileSize) {
    constexpr std::size_t Version43 = 0x04300000;
    constexpr std::size_t IlluminantOffset = 68;

    IccData header = IccData().U32(profileSize).Zeros(4).U32(Version43).Ascii("mntr").Ascii("RGB ").Ascii("XYZ ");
    for (const int datePart : {2019, 1, 1, 0, 0, 0})
        header.U16(datePart);
    header.Ascii("acsp");
    // 40 bytes are written so far, so 28 zeros bring the white point to 68; 48 more after its 12
    // bytes fill the header.
    header.Zeros(IlluminantOffset - header.Size()).Fixed(D50White);
    return header.Zeros(IccHeaderSize - header.Size());
}

IccData IccProfile(std::initializer_list<IccTag> tags) {
    constexpr std::size_t EntrySize = 12;

    std::size_t count = 0;
    for (const IccTag& tag : tags)
        count += tag.Signatures.size();

    IccData table = IccData().U32(count);
    IccData body;
    // Taken while the table holds just its count: for the 12 signatures of `SrgbProfile`, 128 + 4
    // + 12 * 12 puts the first data at 276.
    const std::size_t bodyOffset = IccHeaderSize + table.Size() + count * EntrySize;
    for (const IccTag& tag : tags) {
        for (const std::string_view signature : tag.Signatures)
            table.Ascii(signature).U32(bodyOffset + body.Size()).U32(tag.Data.Size());
        // Appended after the inner loop, so signatures that share data get the same offset. The
        // table gives the size without padding: data of 118 bytes is followed by 2 zeros, which
        // keeps the next offset a multiple of 4.
        body.Append(tag.Data).Zeros((4 - tag.Data.Size() % 4) % 4);
    }
    return IccHeader(bodyOffset + body.Size()).Append(table).Append(body);
}

IccData SrgbProfile() {
    // The curve's numbers stand in the order g, a, b, c, d: from 0.04045 up, X gives (X / 1.055 +
    // 0.055 / 1.055)^2.4, and below that X / 12.92.
    constexpr std::size_t CurveWithLinearToe = 3;
    constexpr std::size_t ChannelCount = 3;
    constexpr std::size_t Bt709Primaries = 1;

    // The colorants are the sRGB primaries, taken from D65 to D50 by the Bradford matrix of "chad".
    return IccProfile({
        {{"desc"}, IccText("sRGB")},
        {{"cprt"}, IccText("This profile may be used without restriction.")},
        {{"wtpt"}, IccType("XYZ ").Fixed(D50White)},
        {{"chad"},
         IccType("sf32")
             .Fixed({1.047886, 0.022919, -0.050216})
             .Fixed({0.029582, 0.990484, -0.017079})
             .Fixed({-0.009252, 0.015073, 0.751678})},
        {{"rXYZ"}, IccType("XYZ ").Fixed({0.436041, 0.222485, 0.013920})},
        {{"gXYZ"}, IccType("XYZ ").Fixed({0.385113, 0.716905, 0.097067})},
        {{"bXYZ"}, IccType("XYZ ").Fixed({0.143046, 0.060610, 0.713913})},
        {{"rTRC", "gTRC", "bTRC"},
         IccType("para").U16(CurveWithLinearToe).Zeros(2).Fixed({2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045})},
        {{"chrm"}, IccType("chrm").U16(ChannelCount).U16(Bt709Primaries).Fixed({0.64, 0.33, 0.30, 0.60, 0.15, 0.06})},
        {{"dmnd"}, IccText("Halvorik")},
    });
}

} // namespace

std::vector<std::uint8_t> BuildIccSegment() {
    // Chunk 1 of 1: the profile is small enough for a single segment.
    const IccData firstOfOne{{1, 1}};
    return IccData().Ascii("ICC_PROFILE").Zeros(1).Append(firstOfOne).Append(SrgbProfile()).Bytes;
}

} // namespace Core::Imaging
