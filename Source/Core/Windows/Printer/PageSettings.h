#pragma once

#include "Core/IO/Buffer.h"

#include <optional>
#include <vector>

namespace Core::Windows::Printer {

/// The printer and paper that a plot page was set up for. Project files hold them in the forms of other systems'
/// printer drivers, so they are carried along as bytes and never looked into.
class PageSettings final : public BlockTree::Streamable {
public:
    /// The two blocks of a set-up.
    struct Setup {
        std::vector<std::uint8_t> DeviceMode;
        std::vector<std::uint8_t> DeviceNames;

        bool operator==(const Setup&) const = default;
    };

    /// Each block after its size as a u32.
    Buffer Win32Data;
    /// Written back as it was read.
    Buffer MacData;

    const std::optional<Setup>& GetSetup() const { return m_setup; }

    /// Takes the set-up from `Win32Data`, unless that is empty or cut short.
    void ApplyWin32Data();

    /// Makes `Win32Data` from the set-up; it is empty without one.
    void UpdateWin32Data() { Win32Data = SerializeSetup(); }

    /// What `UpdateWin32Data` would store.
    Buffer SerializeSetup() const;

    bool Save(IO::StreamingContext& context, BlockTree& node) const override;
    bool Load(IO::StreamingContext& context, const BlockTree& node) override;

private:
    std::optional<Setup> m_setup;
};

} // namespace Core::Windows::Printer
