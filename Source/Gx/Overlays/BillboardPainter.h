#pragma once

#include "Gx/Overlays/BillboardRenderer.h"

namespace Model::Base {
class Camera;
class Fixture;
class LightingFixture;
class Measure;
class MeasureHandle;
class MotionFixture;
class Smoke;
class WaterJetFixture;
} // namespace Model::Base

namespace UI::Gx {

/// Turns the billboards of one pass into primitives: in the world's coordinates, or in the view's pixels with the depth
/// as z. It lasts no longer than the render lock and the document read lock.
class BillboardPainter {
public:
    /// The path of the water at full pump, from the nozzle to the floor. Empty for a jet that does not point upwards.
    static std::vector<Vector3f> GetTrajectory(const Matrix4f& nozzle, float verticalHeight, float floorOffset);

    /// How many cells the grid of a box of haze has along each axis.
    static std::array<int, 3> GetSmokeDivisions(const Vector3f& size);

    /// "-" for none, "F" for full, and per cent between them.
    static String GetIntensityText(float intensity);

    BillboardPainter(RenderResources& resources, const RenderingContext& context, Support::PrimitiveBuffer& world,
                     Support::PrimitiveBuffer& screen);

    void Draw(const BillboardRenderInstance& instance);

    /// After every instance: the texts of motion fixtures, which give way to the lighting fixtures' information.
    void DrawMotionTexts();

private:
    using DrawState = Support::PrimitiveBuffer::DrawState;

    enum class Alignments { Left, Center, Right };

    /// Left, top, right and bottom, in pixels.
    using Area = std::array<float, 4>;

    struct MotionText {
        DrawState State;
        String Text;
        Vector3f Point;
        Vector2f Offset;
        Alignments Alignment;
    };

    /// Takes on the object's id and colour. False when it is not to be drawn.
    bool Enter(Model::Base::Object& object);

    // BillboardPainter.cpp
    void DrawIcon(const Model::Base::Object& object, std::string_view image);
    void DrawCameraFrustum(const Model::Base::Camera& camera);
    void DrawSmokeGrid(const Model::Base::Smoke& smoke);
    void DrawFaceGrid(const DrawState& state, const Vector3f& corner, const Vector3f& along, const Vector3f& across,
                      int cellsAlong, int cellsAcross);
    void DrawMeasure(const Model::Base::Measure& measure);
    void DrawMeasureHandle(const Model::Base::MeasureHandle& handle);
    Vector3f GetPreviewedPosition(const Model::Base::Object& object) const;

    // BillboardPainterFixtures.cpp
    void DrawFixtureInformation(const Model::Base::Fixture& fixture);
    void DrawFixtureImages(const Model::Base::LightingFixture& fixture);
    void DrawStatusIcons(const Model::Base::Fixture& fixture, const Vector3f& pixel, float channelWidth);
    void DrawMotionFixture(const Model::Base::MotionFixture& fixture);
    void DrawRotation(const Model::Base::MotionFixture& fixture, const Matrix4f& frame, float markerSize);
    void DrawTravel(const Model::Base::MotionFixture& fixture, const Matrix4f& frame, float markerSize);
    void AddMotionText(const String& text, const Vector3f& point, const Vector2f& offset, Alignments alignment);
    void DrawWaterJet(const Model::Base::WaterJetFixture& jet);
    bool ShowsGuides(const Model::Base::Fixture& fixture, bool isWantedWhenLit) const;
    Matrix4f GetLiveFrame(const Model::Base::Object& object) const;

    /// Half a metre from the fixture towards the viewer.
    Vector3f GetFixtureAnchor(const Model::Base::Fixture& fixture) const;

    /// Nothing for a point behind the camera.
    std::optional<Vector3f> Project(const Vector3f& point) const;
    bool IsInFront(std::initializer_list<Vector3f> points) const;
    DrawState InWorld(Color color) const;

    // These take points of the world, and draw on the screen unless one of them lies behind the camera.
    void DrawLineStrip(std::vector<Vector3f> points);
    void DrawMarker(const Vector3f& point, float size);
    void DrawText(const String& text, const Vector3f& point, const Vector2f& offset, Alignments alignment);
    std::optional<Area> GetTextArea(const String& text, const Vector3f& point, const Vector2f& offset,
                                    Alignments alignment) const;

    /// False when the area overlaps information drawn before; else it is kept, for the information drawn after.
    bool TakeInformationArea(const Area& area);

    RenderResources& m_resources;
    const RenderingContext& m_context;
    Support::PrimitiveBuffer& m_world;
    Support::PrimitiveBuffer& m_screen;
    const Vector3f m_eye;
    DrawState m_state; ///< For the screen.
    /// The pixels that the fixture information drawn so far covers, and those that the context keeps clear.
    std::vector<Area> m_informationAreas;
    std::vector<MotionText> m_motionTexts;
    float m_plotLineWidth = 1;
    bool m_isSelected = false;
};

} // namespace UI::Gx
