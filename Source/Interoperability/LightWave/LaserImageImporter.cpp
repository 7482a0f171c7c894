/*
 * Chains the segments of a built-in model into one list of colored points. The importer feeds the
 * conveyor, which remembers where the last segment ended so that a connected path needs no
 * repeated point. Only a successful load turns the list into an image.
 */
#include "Interoperability/LightWave/LaserImageImporter.h"

#include "Communication/Base/LaserImage.h"
#include "Interoperability/LightWave/ImportConveyor.h"

namespace Interoperability::LightWave {
namespace {

using Communication::Base::LaserImage;

class LaserImageImportConveyor final : public ImportConveyor {
public:
    explicit LaserImageImportConveyor(const Color& color) : m_color(color) {}

    void AddLine(const Material*, const Vector3f& start, const Vector3f& end) override {
        // An empty pen differs from any start, so the first segment gets this move too. Segments
        // A-B and B-C yield three points, A in the default color and then B and C in the chosen
        // one.
        if (m_pen != start)
            MoveTo(start, Color());
        MoveTo(end, m_color);
    }

    void BeginGroup(const String&) override { m_pen.reset(); }
    void AddTriangle(const Material*, const Vectors<3>&, const TextureCoordinates<3>&) override { m_pen.reset(); }
    void AddQuad(const Material*, const Vectors<4>&, const TextureCoordinates<4>&) override { m_pen.reset(); }

    Ref<LaserImage> MakeImage() const {
        const Ref<LaserImage> image = LaserImage::Create(m_vertices.size());
        image->SetPoints(m_vertices);
        return image;
    }

private:
    // The pen keeps the model's own coordinates, not the flipped ones, because the next start is
    // compared with it.
    void MoveTo(const Vector3f& point, const Color& color) {
        m_vertices.push_back({point.x, -point.z, color.Red, color.Green, color.Blue});
        m_pen = point;
    }

    Color m_color;
    std::vector<LaserImage::RawVertex> m_vertices;
    std::optional<Vector3f> m_pen; ///< Empty while the pen is up.
};

} // namespace

Ref<LaserImage> LaserImageImporter::ImportResource(const String& name, const Color& color) {
    LaserImageImportConveyor conveyor(color);
    return Importer().Load(Importer::Source::Resource, name, conveyor) ? conveyor.MakeImage() : nullptr;
}

} // namespace Interoperability::LightWave
