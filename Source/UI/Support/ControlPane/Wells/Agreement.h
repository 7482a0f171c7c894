#pragma once

#include <optional>

namespace UI::Support {

/// The value that all of a number of readings share, if they do. They are compared exactly.
template <typename Value>
class Agreement {
public:
    /// False once the readings differ, when there is no point in taking more. One with a NaN differs even from itself.
    bool Add(const Value& reading) {
        if (!m_first)
            m_first = reading;
        m_isMixed |= *m_first != reading;
        return !m_isMixed;
    }

    /// None, too, without a reading.
    std::optional<Value> Get() const { return m_isMixed ? std::nullopt : m_first; }

private:
    std::optional<Value> m_first;
    bool m_isMixed = false;
};

} // namespace UI::Support
