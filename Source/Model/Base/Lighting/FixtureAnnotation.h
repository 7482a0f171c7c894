#pragma once

#include "Model/Base/Scene/Objects/Annotation.h"

namespace Model::Base {

class Fixture;

/// A fixture's label on a plot: its circuit, patch and channel, stacked from the tail of its symbol.
class FixtureAnnotation final : public Annotation {
public:
    /// The room between two boxes, as a share of the text height.
    static constexpr float BoxSpacing = 0.45f;

    explicit FixtureAnnotation(Fixture& host);

    Matrix4f GetLabelOrientation(PlotDirections direction) const override;

    /// That of the host's symbol, snapping included.
    Matrix4f GetOrientation(PlotDirections direction) const override;

    Box3f LayoutLabel(const ExtentQuery& query, const Matrix4f& placement) const override;

private:
    const Fixture& GetFixture() const;
};

} // namespace Model::Base
