#pragma once

#include "Primitives/PrimitiveFont.h"
#include "UI/Windows/Universes/PatchableRecords.h"
#include "UI/Windows/Universes/UniverseGrid.h"

namespace UI::Windows {

/// Consecutive channels of a universe.
struct ChannelRange {
    int Start = 0;
    int Count = 0;

    bool Contains(int channel) const { return channel >= Start && channel < Start + Count; }
    bool operator==(const ChannelRange&) const = default;
};

/// Turns what is on screen of a universe's cells and bands into primitives. It needs no lock.
class UniversePainter {
public:
    struct Palette {
        Color Text;
        Color HoverBackground;
        Color Band;
        Color SelectedBand;
        Color BandText;
    };

    struct Picture {
        const Model::Base::Universe& Universe;
        std::span<const PatchableRecord> Records;
        UniverseGrid Grid;
        ChannelRange Hover;
        Palette Colors;
    };

    /// As the cell shows them. A level of 0 has no text.
    static String GetChannelText(const Model::Base::Universe& universe, int channel);
    static String GetLevelText(const Model::Base::Universe& universe, std::uint8_t level);

    /// The target is expected to be cleared to the colour of the cells.
    void Paint(Support::PrimitiveBuffer& buffer, const Picture& picture);

private:
    using DrawState = Support::PrimitiveBuffer::DrawState;

    bool EnsureFonts(int height);
    void PaintCells(Support::PrimitiveBuffer& buffer, DrawState state, const Picture& picture) const;
    void PaintBand(Support::PrimitiveBuffer& buffer, DrawState state, const Picture& picture,
                   const PatchableRecord& record) const;

    Ref<Support::PrimitiveFont> m_regularFont;
    Ref<Support::PrimitiveFont> m_boldFont;
};

} // namespace UI::Windows
