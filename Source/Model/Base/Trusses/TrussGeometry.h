#pragma once

#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Trusses/TrussShape.h"

/// Makes the tubes of a truss, with the assembly lines and points by which pieces and fixtures find each other.
namespace Model::Base::TrussGeometry {

/// Adds nothing for an unknown type, or for dimensions that no piece can have.
void AddTruss(BodyModelBuilder& builder, const TrussShape& shape);

// The three families. Each adds nothing for a type of another.
void AddSection(BodyModelBuilder& builder, const TrussShape& shape);
void AddAnglePiece(BodyModelBuilder& builder, const TrussShape& shape);
void AddCornerBlock(BodyModelBuilder& builder, const TrussShape& shape);

/// Adds `tube`, whose ends and mitres the caller has set, with the facets that all truss tubes have.
void AddTube(BodyModelBuilder& builder, float diameter, BodyModelBuilder::Cylinder tube);

/// A tube whose ends lie within other tubes, so that it needs neither caps nor rims.
void AddBrace(BodyModelBuilder& builder, const TrussShape& shape, const Vector3f& start, const Vector3f& end);

} // namespace Model::Base::TrussGeometry
