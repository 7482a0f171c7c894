/*
 * Finds what lies under a pixel or in a rectangle, and where in the world a pixel's surface is, by
 * drawing the scene into id and depth textures and reading them back. The three public methods
 * hand their area to Draw, which fits the textures, narrows the frustum and submits the commands.
 * Ids lead back to objects through the PickList that went along with that same drawing. The
 * textures are reused, so a result has to be read before the next Draw.
 */
#include "Gx/Frame/Picker.h"

#include "Gx/Bodies/ProjectRenderer.h"
#include "Gx/Device/Renderer.h"
#include "Primitives/PickList.h"
#include "Primitives/Projections.h"

#include <limits>

namespace UI::Gx {
namespace {

constexpr int MarksWidth = 256;
// Ids start at 1 and the mark of id n is texel n, so MaximumCount + 1 texels are needed. The extra
// row covers a count that is a multiple of the width: id 256 is the first texel of the second row.
constexpr int MarksHeight = PickList::MaximumCount / MarksWidth + 1;

} // namespace

void Picker::PickPoint(const RenderingContext& context, const Vector2i& pixel, PickSet& picks) {
    constexpr int Reach = 2;
    constexpr int Side = 2 * Reach + 1;
    const PixelRectangle area = context.Viewport.Intersection({pixel.x - Reach, pixel.y - Reach, Side, Side});
    PickList list;
    std::array<std::uint32_t, Side * Side> ids{};
    if (!Draw(context, RenderModes::PickPoint, area, &list) ||
        !m_renderer.ReadTexture(*m_ids, std::as_writable_bytes(std::span(ids).first(area.Width * area.Height)), area))
        return;

    Model::Base::Selectable* nearest = nullptr;
    int leastSquare = std::numeric_limits<int>::max();
    // The rows are packed at the clipped width, not at Side. For pixel (0, 0) the area is 3 x 3,
    // and index 4 is pixel (1, 1) at a squared distance of 2. Between equals the first in row
    // order stays.
    for (int index = 0; index < area.Width * area.Height; ++index) {
        const int x = area.Left + index % area.Width - pixel.x;
        const int y = area.Top + index / area.Width - pixel.y;
        Model::Base::Selectable* node = list.Find(ids[index]);
        if (node && x * x + y * y < leastSquare) {
            nearest = node;
            leastSquare = x * x + y * y;
        }
    }
    if (nearest)
        picks.Insert(nearest);
}

void Picker::PickRectangle(const RenderingContext& context, const PixelRectangle& area, PickSet& picks) {
    // A drag along a row or a column still picks what it crosses.
    const PixelRectangle covered{area.Left, area.Top, std::max(area.Width, 1), std::max(area.Height, 1)};
    PickList list;
    if (!Draw(context, RenderModes::PickRectangle, context.Viewport.Intersection(covered), &list))
        return;

    // 300 ids need 300 / 256 + 1 = 2 rows, and id 300 is column 44 of the second.
    const int rows = list.Count() / MarksWidth + 1;
    std::vector<std::uint32_t> marks(rows * MarksWidth);
    if (!m_renderer.ReadTexture(*m_marks, std::as_writable_bytes(std::span(marks)), {0, 0, MarksWidth, rows}))
        return;
    std::vector<Model::Base::Selectable*> hits = std::move(list.Enclosed);
    for (std::uint32_t id = 1; id <= list.Count(); ++id) {
        if (marks[id] != 0)
            hits.push_back(list.Find(id));
    }

    // In the set's own order every insertion is an append.
    std::ranges::sort(hits);
    for (Model::Base::Selectable* hit : hits)
        picks.Insert(hit);
}

std::optional<Vector3f> Picker::GetWorldPoint(const RenderingContext& context, const Vector2i& pixel) {
    const PixelRectangle area = context.Viewport.Intersection({pixel.x, pixel.y, 1, 1});
    float depth = 1;
    // A depth of 1 is the clear value, so nothing was drawn at the pixel and it has no point.
    if (!Draw(context, RenderModes::PickDepth, area, nullptr) ||
        !m_renderer.ReadTexture(*m_depth, std::as_writable_bytes(std::span(&depth, 1)), area) || depth >= 1)
        return std::nullopt;
    // The pixel's centre goes to clip space with y turned upwards: in a width of 100, pixel 49
    // gives 99 / 100 - 1 = -0.01.
    const Vector3f clip((2 * pixel.x + 1.0f) / context.Viewport.Width - 1,
                        1 - (2 * pixel.y + 1.0f) / context.Viewport.Height, depth);
    return context.Projection.Inverted().TransformProjected(clip) * context.View.Inverted();
}

bool Picker::Draw(RenderingContext context, RenderModes mode, const PixelRectangle& area, PickList* list) {
    const auto fit = [this](Ref<Texture>& target, TextureFormats format, int width, int height) {
        return m_renderer.EnsureTexture(target, {.Format = format, .Width = width, .Height = height}, "Picking");
    };
    const PixelRectangle& viewport = context.Viewport;
    if (area.IsEmpty() || !fit(m_ids, TextureFormats::R32Unsigned, viewport.Width, viewport.Height) ||
        !fit(m_depth, TextureFormats::Depth32F, viewport.Width, viewport.Height) ||
        !fit(m_marks, TextureFormats::R32Unsigned, MarksWidth, MarksHeight))
        return false;

    // Icons and lines have their sizes in pixels, so the picture is the view's own and only the frustum is narrowed.
    context.FrustumPlanes = (context.ViewProjection * ZoomTo(area, viewport)).GetClipPlanes();
    context.Mode = mode;
    context.Picks = list;
    context.IdTextureWidth = MarksWidth;

    constexpr std::array<float, 4> NoId{};
    CommandBuffer commands = m_renderer.AcquireCommandBuffer();
    CommandRecorder recorder(commands, {.Colors = {m_marks.Get()}, .ClearColor = NoId});
    // Without depth nothing hides anything, so a rectangle also reaches objects that stand behind
    // others.
    const Texture* depth = mode == RenderModes::PickRectangle ? nullptr : m_depth.Get();
    recorder.Begin(commands, {.Colors = {m_ids.Get()},
                              .Depth = depth,
                              .ClearColor = NoId,
                              .ClearDepth = depth ? std::optional(1.0f) : std::nullopt});
    recorder.SetView(context.View, context.Projection);
    // The viewport stays whole, so the scissor is what keeps objects from leaving marks outside
    // the area.
    recorder.SetScissor(area);
    recorder.SetImage(m_marks.Get());
    m_scene.Render(recorder, context);
    commands.Submit();
    return true;
}

} // namespace UI::Gx
