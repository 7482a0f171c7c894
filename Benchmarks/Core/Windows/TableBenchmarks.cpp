/*
 * Measures how the time to fill a sorted table grows from 200 to 2,000 rows. The table is emptied
 * before the clock starts, and the rows arrive out of order, so that sorting has work to do.
 */
#include "Benchmarks/Support/Figures.h"
#include "Core/Windows/Controls/PropertyTable.h"
#include "Core/Windows/Desktop.h"
#include "Core/Windows/Properties/IntProperty.h"

namespace Core::Windows::Controls {
namespace {

class NumberRow final : public PropertyTableRow {
public:
    explicit NumberRow(int number) : m_number("Number", number, 0, 0, this) {}

    Types::Property* GetCell(int) override { return &m_number; }

private:
    Types::IntProperty m_number;
};

double MillisecondsToFill(PropertyTable& table, int count) {
    table.Clear();
    return Benchmarks::FromColdCaches([&] {
        // Ends within the timed work, so that whatever it puts off until then is measured too.
        const PropertyTable::DeferredUpdates deferred(table);
        for (int row = 0; row < count; ++row)
            table.AddRow(std::make_unique<NumberRow>(row * 7919 % count));
    });
}

} // namespace

LUMARET_GROWTH(toolkit, FillingATable) {
    struct Frame final : Window {};
    const Frame* const frame = Window::Create(std::make_unique<Frame>(), {}, "Table", WindowFlags::None);
    if (!frame)
        return Benchmarks::AtLeast("windows opened", 0, 1, "");
    PropertyTable& table = *PropertyTable::Create(*frame);
    table.Move(frame->GetClientArea());
    table.SetColumns({{{"Number", 100}}}, true);
    table.SortByColumn(0);
    frame->Show();

    const auto prepare = [&](int count) { return [&table, count] { return MillisecondsToFill(table, count); }; };
    Benchmarks::Growth("Filling a sorted table", {200, 2000, "row", "rows"}, prepare, 15, 9);
    frame->Destroy();
}

} // namespace Core::Windows::Controls
