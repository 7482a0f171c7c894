#include "Model/Operations/Selecting/LightingFixtureLocator.h"

#include "Model/Base/Trusses/Truss.h"

namespace Model::Operations {

LightingFixtureLocator::LightingFixtureLocator(const Base::Project& project) {
    ForEach<Base::Truss>(project, FilterModes::All, [&](Base::Truss& truss) {
        const Base::BodyModel* model = truss.Body->GetModel();
        if (!model)
            return;
        PlacedTruss placed{&truss, model->AssemblyLines, {}};
        for (auto& [start, end] : placed.Lines) {
            for (Vector3f* point : {&start, &end}) {
                point->Transform(truss.Transformation.Get());
                placed.Bounds.Add(*point);
            }
        }
        m_trusses.push_back(std::move(placed));
    });
}

Base::Truss* LightingFixtureLocator::FindTruss(const Base::Object& fixture) const {
    constexpr float ShortestReach = 0.5f;
    constexpr float RoundingAllowance = 0.001f;
    const Vector3f position = fixture.GetPosition();
    float nearest = std::max(ShortestReach, fixture.GetExtent({.LabelOption = 1}).GetSize().Length());
    Base::Truss* found = nullptr;
    for (const auto& [truss, lines, bounds] : m_trusses) {
        if (Distance(position, Max(bounds.Min, Min(position, bounds.Max))) > nearest + RoundingAllowance)
            continue;
        for (const auto& [start, end] : lines) {
            if (const float distance = Distance(position, position.ClosestPointOnSegment(start, end));
                distance <= nearest) {
                nearest = distance;
                found = truss;
            }
        }
    }
    return found;
}

} // namespace Model::Operations
