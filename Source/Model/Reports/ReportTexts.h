#pragma once

#include "Model/Base/Project/ProjectClasses.h"
#include "Model/Reports/Tally.h"

#include <optional>

namespace Model::Operations {
class LightingFixtureLocator;
}

namespace Model::Reports {

// What several reports say of an object.

/// Its type and the optics that its first light source has, with its weight and their rating.
Tally::Row DescribeFixture(const Base::LightingFixture& fixture);

/// The internal accessory, then the external one, for those that it has.
std::vector<String> GetAccessoryNames(const Base::LightingFixture& fixture);

/// Its type and its name. Only smoke machines and rigging points are reported.
std::optional<Tally::Row> DescribeSymbol(const Base::Symbol& symbol);

/// Its other type, or `typeText` if that is not null, and its name.
Tally::Row DescribeItem(const Base::ReportItem& item, const String& typeText = nullptr);

/// Its own location text, or else the unit text of the truss that it hangs on. It may be empty.
String GetLocation(const Base::Object& object, const Operations::LightingFixtureLocator& locator);

/// The columns of a table that counts fixtures or other equipment. `name` and `detail` head the two texts.
void WriteLoadHeader(ReportPage& page, const String& name, const String& detail);
void WriteLoadRow(ReportPage& page, const Tally::Row& row);
void WriteLoadSummary(ReportPage& page, const Load& total);

} // namespace Model::Reports
