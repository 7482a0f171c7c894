#pragma once

#include "Platform/System/Descriptor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform {

/// A running program whose standard input and output are pipes to us, and whose standard error goes nowhere.
class ChildProcess {
public:
    /// `arguments` starts with the program, which is looked for on the search path; no shell is involved. An empty
    /// `directory` keeps ours. Null when the program cannot be started.
    static std::unique_ptr<ChildProcess> Start(const std::string& directory, std::vector<std::string> arguments);

    ChildProcess(int id, Descriptor input, Descriptor output);

    /// Closes both pipes and waits for the program to end.
    ~ChildProcess();

    int InputDescriptor() const { return m_input.Number(); }
    int OutputDescriptor() const { return m_output.Number(); }

    /// Neither blocks nor raises a signal. They give the number of bytes that went through, or nothing once the program
    /// has closed its end.
    std::optional<std::size_t> Write(std::span<const std::uint8_t> data);
    std::optional<std::size_t> Read(std::span<std::uint8_t> data);

private:
    int m_id;
    Descriptor m_input;
    Descriptor m_output;
};

} // namespace Platform
