/*
 * Draws a cube that turns with the camera, at a given pixel size and place in the view.
 * GetCubeCamera and GetCubeProjection give it a small camera of its own, and both the drawing and
 * the area are worked out from them, so that the two stay in step. Faces turned away from the
 * viewer are skipped, and the others do not overlap.
 */
#include "UI/Support/Navigation/ViewCube.h"

#include "Core/Types/Angles.h"
#include "Primitives/PrimitiveFont.h"
#include "Services/Translator.h"

#include <cmath>

namespace UI::Support {
namespace {

// The corners lie 1.73 from the centre, so from here the cube reaches at most about 22.1 of the
// 22.5 degrees on each side of the axis, however it is turned.
constexpr float CubeDistance = 4.6f;
constexpr float CubeFillBrightness = 0.12f;
constexpr float CubeLabelWidth = 1.6f;

struct CubeFace {
    Phrase Label;
    float AboutX; ///< Degrees from the front.
    float AboutY;
};

constexpr CubeFace CubeFaces[] = {
    {Phrase{"Navigator", "CubeFront"}, 0, 0},  {Phrase{"Navigator", "CubeLeft"}, 0, 90},
    {Phrase{"Navigator", "CubeBack"}, 0, 180}, {Phrase{"Navigator", "CubeRight"}, 0, 270},
    {Phrase{"Navigator", "CubeTop"}, -90, 0},  {Phrase{"Navigator", "CubeBottom"}, 90, 0},
};

/// The state draws in the plane of the face, which reaches from -1 to 1.
void DrawViewCubeFace(PrimitiveBuffer& buffer, PrimitiveBuffer::DrawState state, const PrimitiveFont* font,
                      const String& label) {
    const Matrix4f face = state.Transform;
    PrimitiveBuffer::DrawState fill = state;
    fill.Color = state.Color.Scale(CubeFillBrightness);
    buffer.AddRectangle(fill, -1, -1, 2, 2);

    // A layer of their own keeps the fill of the next face off the lines.
    ++state.Layer;
    state.Transform = face * Matrix4f::Translation(0, 0, 0.01f);
    buffer.AddRectangleOutline(state, -1, -1, 2, 2);

    if (const float width = font ? font->MeasureText(label).x : 0; width > 0) {
        // Every label gets the same width: text 80 wide is scaled by 0.02. The negative height
        // turns it over, as text runs down and the y of the face runs up.
        const float scale = CubeLabelWidth / width;
        state.Transform = Matrix4f::Scaling(scale, -scale, 1) * Matrix4f::Translation(0, 0, 0.001f) * face;
        font->DrawText(buffer, state, label, Vector2f(width, font->Height()) / -2);
    }
}

Matrix4f GetCubeCamera(const OverlayView& view) {
    Matrix4f camera = view.View.RemoveScale();
    camera.SetTranslation({0, 0, -CubeDistance});
    return camera;
}

/// From the cube's camera to pixels of the view.
Matrix4f GetCubeProjection(float size, Vector2f center) {
    using Core::Types::ToRadians;
    // The perspective gives -1 to 1. With a size of 100 about (60, 60), its corner (1, 1) lands on
    // (110, 10), as pixels count downwards.
    return Gx::PerspectiveProjection(ToRadians(45), 1, 1, 10) * Matrix4f::Scaling(size / 2, -size / 2, 1) *
           Matrix4f::Translation(center.x, center.y, 0);
}

} // namespace

Core::Windows::Rect2i GetViewCubeArea(const OverlayView& view, float size, Vector2f center) {
    const Matrix4f toView = GetCubeCamera(view);
    const Matrix4f projection = GetCubeProjection(size, center);
    Vector2f least(center);
    Vector2f most(center);
    for (const float x : {-1.0f, 1.0f}) {
        for (const float y : {-1.0f, 1.0f}) {
            for (const float z : {-1.0f, 1.0f}) {
                const Vector4f clip = Vector4f(x, y, z, 1) * toView * projection;
                const Vector2f pixel(clip.x / clip.w, clip.y / clip.w);
                least = Min(least, pixel);
                most = Max(most, pixel);
            }
        }
    }
    const auto floor = [](float value) { return static_cast<int>(std::floor(value)); };
    const auto ceil = [](float value) { return static_cast<int>(std::ceil(value)); };
    // Rounded outwards, so that pixels covered in part belong to the area.
    return {floor(least.x), floor(least.y), ceil(most.x), ceil(most.y)};
}

void DrawViewCube(const OverlayView& view, PrimitiveBuffer& buffer, const PrimitiveFont* font, Color color, float size,
                  Vector2f center) {
    using Core::Types::ToRadians;

    const Matrix4f camera = GetCubeCamera(view);
    PrimitiveBuffer::DrawState state = view.InPixels(color);
    state.Projection = GetCubeProjection(size, center) * state.Projection;
    // Below the widgets, whose layers start at 0.
    state.Layer = -2;

    for (const CubeFace& face : CubeFaces) {
        state.Transform = Matrix4f::Translation(0, 0, 1) * Matrix4f::RotationX(ToRadians(face.AboutX)) *
                          Matrix4f::RotationY(ToRadians(face.AboutY)) * camera;
        // The camera is at the origin. Unturned, the front face gives 1 * -3.6 and is drawn, the
        // back one -1 * -5.6 and is not. The normal alone would not do: in perspective, a side
        // face can lean a little towards the viewer and still be seen from behind.
        const bool looksAtViewer = Dot(state.Transform.GetAxis(2), state.Transform.GetTranslation()) < 0;
        if (looksAtViewer)
            DrawViewCubeFace(buffer, state, font, Translate(face.Label));
    }
}

} // namespace UI::Support
