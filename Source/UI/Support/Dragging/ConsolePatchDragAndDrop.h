#pragma once

#include "Core/Types/Composite/Vector3f.h"
#include "Core/Types/Uuid.h"
#include "Core/Windows/DragAndDrop.h"

#include <vector>

namespace Library {
class TableEntry;
}

namespace UI::Support {

/// A drag of fixtures from a console's patch.
class ConsolePatchDragAndDrop final : public Core::Windows::DragAndDrop {
public:
    struct Record {
        std::uint32_t ConsoleIdentifier = 0;
        Uuid Universe{};
        std::uint16_t Address = 0; ///< From 0.
        std::uint16_t Footprint = 0;
        Uuid Mode{}; ///< When it is nil, the footprint chooses.
        String Unit{};
        std::uint16_t Channel = 0;
        String Circuit{};
        String Note{};
        Vector3f Position{};
        Vector3f Rotation{};                        ///< Radians.
        const Library::TableEntry* Entry = nullptr; ///< Null for a type that the library lacks.
    };

    static constexpr std::int32_t Kind = MakeKind("CoPa");

    explicit ConsolePatchDragAndDrop(std::vector<Record> records) : DragAndDrop(Kind), Records(std::move(records)) {}

    const std::vector<Record> Records;
};

} // namespace UI::Support
