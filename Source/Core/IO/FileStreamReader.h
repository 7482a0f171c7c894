#pragma once

#include "Core/IO/BufferedStreamReader.h"

namespace Core::IO {

class File;

/// Reads a file from its start, and opens it on first use. Unlike other buffered readers it can seek backwards.
class FileStreamReader final : public BufferedStreamReader {
public:
    /// The caller keeps `file` alive, and closes it.
    explicit FileStreamReader(File& file) : m_file(file) {}

    /// Opens the file unless that has been tried, and tells whether it is open.
    bool EnsureOpen();

    void Seek(std::int64_t offset, bool absolute) override;

private:
    enum class States { Unopened, Open, Failed };

    std::size_t GetSourceRemaining() override;
    std::size_t ReadSource(std::span<std::uint8_t> destination) override;

    File& m_file;
    States m_state = States::Unopened;
    std::size_t m_filePosition = 0;
    std::size_t m_fileSize = 0;
};

} // namespace Core::IO
