#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The entries of the fuzzing targets. Each hands one input to a reader of outside data, as a user's file or a packet
// from the network would reach it, and uses what comes out. Bad input must come back as an error: a crash, a hang, a
// leak or a huge allocation is a fault of the reader. The libFuzzer programs and the corpus tests call the same
// entries.

namespace Fuzz {

using Input = std::span<const std::uint8_t>;

struct Target {
    const char* Name;
    void (*Run)(Input input);
};

/// Every target, by the name that its program and its corpus folder carry.
std::span<const Target> GetTargets();

/// Null for an unknown name.
const Target* FindTarget(std::string_view name);

/// Ends the process with a message, as a sanitizer would, when a reader's result breaks what its header promises.
void Require(bool holds, const char* broken);

/// DMX levels as a count byte and that many levels, a u32 version, then the body of a project stream without its
/// compression, which the entry adds as the version asks. A project that loads is walked, given the levels on every
/// universe, stepped, and saved again.
void ReadProjectStream(Input input);

/// DMX levels as for the stream, then a built-in project's file: a zlib stream that holds a whole project stream, whose
/// body is compressed once more. It is read as start-up reads the built-in project, and used as one from a stream.
void ReadBuiltInProject(Input input);

/// DMX levels as for the stream, a flag byte whose bit 0 marks an object file, then a block tree as a project file of
/// the old format holds it. A project that loads is used as one from a stream.
void ReadProjectTree(Input input);

/// The bits of the picture target's mode byte.
struct PictureModes {
    static constexpr std::uint8_t WithAlpha = 1;
    static constexpr std::uint8_t AsTreeRecord = 2; ///< The bytes are an image's element of the old format.
    static constexpr std::uint8_t KeepingFile = 4;
};

/// A mode byte, then a JPEG or PNG file, or else an image's element. A picture that decodes is stored and read again.
void ReadPicture(Input input);

/// An OBJ model, then after a 0 byte the material library "Model.mtl", which the model may name. Beside them lies the
/// picture "Texture.png".
void ReadObjModel(Input input);

/// A byte that selects the unit kind, then UTF-8 text as the user types it.
void ReadExpression(Input input);

/// A phrase file: UTF-16 with a byte-order mark.
void ReadPhraseFile(Input input);

/// The blob of one laser frame.
void ReadLaserBlob(Input input);

/// Datagrams to the Art-Net receiver, each a sender byte, a pause in tenths of a second, a u16 length and the bytes.
void ReceiveArtNet(Input input);

/// Datagrams to the sACN receiver, framed as for Art-Net.
void ReceiveSacn(Input input);

} // namespace Fuzz
