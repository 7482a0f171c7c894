#pragma once

#include <utility>

namespace Platform {

/// Owns one descriptor of the system, or none.
class Descriptor {
public:
    Descriptor() = default;

    /// Takes what a system call returned; a negative number is none.
    explicit Descriptor(int number) : m_number(number) {}

    Descriptor(Descriptor&& other) noexcept : m_number(std::exchange(other.m_number, None)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor() { Close(); }

    void Close();

    bool IsOpen() const { return m_number >= 0; }
    int Number() const { return m_number; }

private:
    static constexpr int None = -1;

    int m_number = None;
};

} // namespace Platform
