/*
 * Draws a view of the scene into a box on the plot page, and stores the view together with its
 * camera. Paint finds the pixels that the box covers on the target, describes the scene's
 * rendering by changing a copy of the page's own description, and lays the title and scale over
 * the result. The camera belongs to the view, while the layer set and plot style are references
 * into the project. Changes in the camera's position or in the style are turned into appearance
 * changes of the view, so that it follows both.
 */
#include "Model/Plots/Items/PlotView.h"

#include "Core/Types/Angles.h"
#include "Core/Types/UnitKind.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Project/StoredFields.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Plots/Items/PlotPainter.h"
#include "Model/Plots/PlotStyle.h"
#include "Services/Translator.h"

#include <cmath>

namespace Model::Plots {
namespace {

using UI::Gx::ViewKinds;

// Before this version a view held single switches for the parts of a symbol in place of a plot
// style; ReadOldKeys converts them.
constexpr FileVersion FirstWithPlotStyles = 200000000;

class CameraField final : public Base::StoredField {
public:
    explicit CameraField(PlotView& view) : m_view(view) {}

    void Load(Reading& context, StreamReader& reader) override {
        Take(Base::Camera::ReadSelectable(context, reader, m_view.GetProject()));
    }
    void Save(Writing& context, StreamWriter& writer) const override { m_view.Camera->WriteStream(context, writer); }

    void Load(Reading& context, const BlockTree& element, const String&) override {
        // Each child that can be read as a camera replaces the one before it. If there is none,
        // the view keeps the camera from its constructor.
        for (const BlockTree& child : element.Children())
            Take(Base::Camera::ReadBlockTree(context, child, m_view.GetProject()));
    }
    void Save(Writing& context, BlockTree& element, const String&) const override {
        if (!m_view.Camera->WriteBlockTree(context, element))
            context.SetError();
    }
    void CopyFrom(const StoredField& source) override {
        // Copies the properties into the camera that is already there, so the two views do not
        // come to share one.
        m_view.Camera->CopyPropertiesFrom(*static_cast<const CameraField&>(source).m_view.Camera);
    }

private:
    // Null is dropped here, and the constructor makes the first camera; together these let the
    // rest of the class use Camera without a test.
    void Take(std::unique_ptr<Base::Camera> camera) {
        if (camera)
            m_view.Camera.Set(std::move(camera), Base::WithoutUndo);
    }

    PlotView& m_view;
};

} // namespace

// GetProject can be called here because the base class is constructed before the members.
PlotView::PlotView(Plot& plot, const Vector2f& position, const Vector2f& size)
    : PlotItem(plot, Kind, PlotItemKinds::View, position, size),
      Camera(*this, CameraId, Base::Camera::Create(GetProject())) {}

void PlotView::Accept(Base::ProjectVisitor& visitor) {
    visitor.Visit(*this);
}

void PlotView::ListFields(Base::StoredFields& fields) {
    fields.Add("Title", Title);
    fields.Add("TitleSize", TitleSize);
    fields.Add("Type", Type);
    // The layer set and plot style are each listed twice, here for the form with keys and further
    // down without a key, so each form has them in its own place. Both entries are needed.
    fields.AddReference("LayerSet", LayerSet, GetProject()->FilterSets).KeyedOnly();
    fields.AddReference("PlotStyle", PlotStyle, GetProject()->PlotStyles).KeyedOnly();
    fields.AddWideFlag("Grid", Grid);
    fields.Add("GridWidth", GridWidth);
    fields.Add("GridHeight", GridHeight);
    fields.AddWideFlag("ShowScale", ShowScale);
    fields.Add("ScaleSize", ScaleSize);
    fields.AddReference(Base::StoredFields::NoKey, LayerSet, GetProject()->FilterSets);
    fields.AddReference(Base::StoredFields::NoKey, PlotStyle, GetProject()->PlotStyles);
    fields.Append("Camera", std::make_unique<CameraField>(*this));
}

void PlotView::ReadOldKeys(Base::ProjectDeserializationContext& context, const BlockTree& element) {
    if (context.Version() >= FirstWithPlotStyles)
        return;
    // A switch that is absent counts as on, and so does each number other than 0.
    const auto isOn = [&](const char* key) { return element.Find<std::int32_t>(context, key).value_or(1) != 0; };
    // The switches are handed on by position, so their order is part of the agreement with
    // GetConvertedPlotStyle.
    const std::array switches = {isOn("ShowSymbolFocus"), isOn("ShowSymbolSlotFrames"), isOn("ShowSymbolOptics"),
                                 isOn("ShowSymbolUnit"),  isOn("ShowSymbolWattage"),    isOn("ShowSymbolChannel"),
                                 isOn("ShowSymbolPatch"), isOn("ShowSymbolCircuit")};
    PlotStyle.Set(&context.GetConvertedPlotStyle(*GetProject(), switches), Base::WithoutUndo);
}

void PlotView::OnNodeChanged(Base::DocumentNode& node, Base::PropertyId id, Base::ChangeFlags flags) {
    PlotItem::OnNodeChanged(node, id, flags);
    // The test for the node keeps out other nodes that report the same property id.
    if (IsAttached() && &node == Camera.Get() && id == Base::Object::TransformationId)
        NotifyChanged(AppearanceChangedId, flags);
}

void PlotView::OnReferencedNodeChanged(Base::DocumentNode& node, Base::PropertyId id, Base::ChangeFlags flags) {
    PlotItem::OnReferencedNodeChanged(node, id, flags);
    if (IsAttached() && id == Plots::PlotStyle::StyleChangedId)
        NotifyChanged(AppearanceChangedId, flags);
}

String PlotView::GetScaleText() const {
    // At the focal distance d the camera sees a height of 2 * d * tan(half the angle), and the
    // scale is the box's height divided by that. With 90 degrees, a distance of 10 and a box 0.2
    // high, this is 0.2 / 20, or 1:100.
    const float halfAngle = Core::Types::ToRadians(Camera->VerticalFieldOfView.Get()) / 2;
    const float scale = Size.Get().y / (2 * Camera->GetFocalDistance() * std::tan(halfAngle));
    return Format("{0}: {1}", Translate("PlotItem", "ViewScale"),
                  String::Empty + String::FromQuantity(scale, Core::Types::UnitKind::Ratio));
}

void PlotView::Paint(Painter& painter) const {
    constexpr float TextInset = 0.001f;
    painter.DrawFrame();
    if (PlotRenderer* renderer = painter.Context.Renderer) {
        // What is waiting in the renderer, such as the frame, goes out before the scene, and the
        // texts come after it so that they lie on top.
        renderer->Flush();
        if (const auto viewport = FindViewport(painter))
            renderer->DrawScene(Describe(painter.View, *viewport), Size.Get());
    }

    painter.DrawText(Title.Get(), {TextInset, 0}, LineHeightOf(TitleSize.Get()));
    // In a perspective view the scale would hold at one distance only, so the text is kept to the
    // standard views.
    if (ShowScale.Get() && IsStandard(Type.Get())) {
        const float line = LineHeightOf(ScaleSize.Get());
        painter.DrawRightAlignedText(GetScaleText(), Size.Get() - Vector2f(TextInset, TextInset + line), line);
    }
}

std::optional<UI::Support::PixelRectangle> PlotView::FindViewport(const Painter& painter) const {
    const UI::Support::PixelRectangle& target = painter.View.Viewport;
    const Matrix4f toClip = painter.State.Transform * painter.State.Projection * painter.View.ViewProjection;
    // Maps clip values from -1 to 1 onto pixels and limits them to the target: at a size of 800, 0
    // gives 400 and 1 gives 799. The limit is applied before the conversion to int, which could
    // not hold a very large value.
    const auto toPixel = [](float clip, int size) {
        const float pixel = (clip * 0.5f + 0.5f) * size;
        return pixel > 0 ? static_cast<int>(std::min<float>(pixel, size - 1)) : 0;
    };

    // Clip space has y upwards, and the target's rows run downwards.
    const Vector3f topLeft = Vector3f() * toClip;
    const Vector3f bottomRight = Vector3f(Size.Get().x, Size.Get().y, 0) * toClip;
    const int left = toPixel(topLeft.x, target.Width), right = toPixel(bottomRight.x, target.Width);
    const int top = toPixel(topLeft.y, target.Height), bottom = toPixel(bottomRight.y, target.Height);
    // Corners that come out in reverse order leave no rectangle to draw into, and Paint then
    // leaves out the scene.
    if (right < left || top < bottom)
        return std::nullopt;
    // Rows are counted from the top here, and both end pixels belong to the box. In a target 600
    // high, a top of 499 and a bottom of 300 give row 100 and a height of 200.
    return UI::Support::PixelRectangle{target.Left + left, target.Top + target.Height - top - 1, right - left + 1,
                                       top - bottom + 1};
}

RenderingContext PlotView::Describe(const RenderingContext& page, const UI::Support::PixelRectangle& viewport) const {
    // Starts from the page's description, so whatever is not set below stays as it is for the
    // page.
    RenderingContext description = page;
    const bool isSolid = Type.Get() == ViewKinds::Perspective || Type.Get() == ViewKinds::Orthographic;
    description.Viewport = viewport;
    description.ViewKind = isSolid || IsStandard(Type.Get()) ? Type.Get() : ViewKinds::Top;
    description.ModelSpace = UI::Gx::ModelSpaces::Plot;
    description.FaceStyle = isSolid ? UI::Gx::FaceStyles::Solid : UI::Gx::FaceStyles::Wireframe;
    description.Grid = Grid.Get();
    description.GridWidth = GridWidth.Get();
    description.GridHeight = GridHeight.Get();
    description.PlotStyle = PlotStyle.Get();
    description.Camera = Camera.Get();
    // Without a layer set, the visibility carried over from the page stays in force.
    if (LayerSet)
        description.SetVisibility(LayerSet->GetLayerMask(), LayerSet->GetUniverseMask());
    return description;
}

} // namespace Model::Plots
