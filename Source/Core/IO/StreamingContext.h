#pragma once

#include "Core/Vocabulary.h"

namespace Core::IO {

/// What one save or load carries along: the version of the format, and whether anything has gone wrong. An element
/// reader tests the flag at its end and drops the object that it was building. One thread uses a context.
class StreamingContext : public Destructable {
public:
    /// `version` is that of the data while reading, and the one aimed at while writing.
    explicit StreamingContext(FileVersion version = 0) : m_version(version) {}

    FileVersion Version() const { return m_version; }
    void SetVersion(FileVersion version) { m_version = version; }

    /// Once set, the flag stays set.
    bool HasError() const { return m_error; }
    void SetError() { m_error = true; }

    /// Takes over the stream's error, then tells whether the save or load has failed.
    bool Failed(const StreamReader& reader);
    bool Failed(const StreamWriter& writer);

private:
    FileVersion m_version;
    bool m_error = false;
};

} // namespace Core::IO
