#pragma once

#include "Core/Types/Composite/Vector2f.h"
#include "Model/Base/Scene/Objects/ExtentQuery.h"

#include <vector>

namespace Model::Base {
class FilterSet;
class Object;
class Project;
} // namespace Model::Base

namespace UI::Support {

/// What a snap looks at in a project. A view point is the x and y of a point under the view matrix.
class SnapGeometry final {
public:
    enum class DraggedSets : std::int32_t { Nothing = 0, Selected = 1, Marked = 2 };

    struct Settings {
        Matrix4f View;
        Gx::ModelSpaces Space = Gx::ModelSpaces::Screen;
        const Model::Plots::PlotStyle* Style = nullptr;    ///< May be null.
        const Model::Base::TextMetrics* Metrics = nullptr; ///< May be null.
        bool HiddenObjects = false;
        const Model::Base::FilterSet* Filter = nullptr; ///< May be null.
        DraggedSets Dragged = DraggedSets::Selected;

        bool operator==(const Settings&) const = default;
    };

    struct ViewLine {
        Vector2f From;
        Vector2f To;
    };

    struct WorldLine {
        ViewLine View;
        Vector3f From;
        Vector3f To;
    };

    struct WorldVector {
        Vector2f View;
        Vector3f Point;
        Vector3f Direction{};
        Vector3f SecondDirection{};
    };

    // Of the objects that stay.
    std::vector<ViewLine> CenterLines;
    std::vector<ViewLine> EdgeLines;
    std::vector<WorldLine> Tubes;
    std::vector<WorldVector> FixedConnections;

    // Of the dragged ones.
    Model::Base::Box3f DraggedBounds; ///< Under the view matrix.
    std::vector<WorldVector> HangingPoints;
    std::vector<WorldVector> DraggedConnections;

    /// Takes the read lock. The geometry of the objects that stay is made again only when the settings have changed,
    /// or one of them has come, gone or moved.
    void Collect(const Model::Base::Project& project, const Settings& settings);

    /// Keeps only the storage.
    void Clear();

private:
    class ObjectsVisitor;

    struct Placement {
        const Model::Base::Object* Object;
        Matrix4f Transformation;

        bool operator==(const Placement&) const = default;
    };

    void ClearFixed();
    void ClearDragged();
    void AddFixed(const Model::Base::Object& object);
    void AddDragged(const Model::Base::Object& object);
    void AddOutline(const Model::Base::Box3f& extent);
    Model::Base::ExtentQuery GetQuery() const;
    Vector2f ToView(const Vector3f& point) const;
    void AddConnections(const Model::Base::Object& object, std::vector<WorldVector>& connections) const;

    Settings m_settings;
    std::vector<Placement> m_fixed;
    std::vector<Placement> m_found;
};

} // namespace UI::Support
