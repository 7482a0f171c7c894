/*
 * Draws the view into its window, finds what lies under its pixels and makes images of it. Each of
 * these builds a rendering context from the options and the view node, pairs it with the camera
 * and gives both to the viewport renderer while the resources' lock is held. Only the window's
 * frame also gets editing aids and overlays. What the overlays cover in one frame is kept in the
 * navigator and steers the scene of the next.
 */
#include "UI/Windows/Simulator/SimulatorView.h"

#include "Core/IO/FileDraft.h"
#include "Core/Imaging/Image.h"
#include "Gx/Bodies/CameraParameters.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/PrimitiveRenderer.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Frame/ViewportRenderer.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Primitives/RenderingContext.h"
#include "Primitives/RenderingOptions.h"
#include "Services/Configuration.h"
#include "Services/Translator.h"
#include "UI/Dialogs/SaveImage/SaveImageDialog.h"
#include "UI/Support/ControlPane/ControlPane.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"
#include "UI/Support/Widgets/GxUiSpace.h"
#include "UI/Windows/Simulator/SimulatorViewDropTarget.h"

#include <mutex>

namespace UI::Windows {

using namespace Model::Base;

// The options go in first, so a setting of the view node wins wherever both write the same field.
Gx::RenderingContext SimulatorView::CreateContext(Vector2i size) const {
    Gx::RenderingContext context({0, 0, size.x, size.y});
    Gx::ApplyOptions(m_environment.Configuration, context);

    const ReadGuard guard(m_project);
    m_node.CopyViewSettings(context);
    return context;
}

Gx::CameraParameters SimulatorView::GetCameraParameters() const {
    const ReadGuard guard(m_project);
    return Gx::CameraParameters(GetCamera());
}

void SimulatorView::Render() {
    // These checks come before the lock and the swap chain, which is dereferenced below without
    // another check.
    if (m_isSuspended || !m_environment.Resources.GetRenderer().IsUsable() || !HasBackBuffer())
        return;

    const std::scoped_lock lock(m_environment.Resources.Lock());
    const Ref<Gx::Texture> output = Gx::Renderer::WrapWindow(*GetSwapChain()).BackBuffer;
    Gx::RenderingContext context = CreateContext(m_viewSize);
    // Picking and images leave this out, so previews never get into them.
    AddEditingAids(context);
    // The fixtures' information gives way to what is laid over the frame after it, where the last frame had it.
    std::vector<Core::Windows::Rect2i> covered = m_navigator.GetCoveredAreas();
    covered.push_back(m_navigator.Caption);
    for (const Core::Windows::Rect2i& area : covered) {
        if (area.Valid)
            context.CoveredAreas.push_back({area.Left, area.Top, area.GetWidth(), area.GetHeight()});
    }

    const Gx::CameraParameters camera = GetCameraParameters();
    // The overlays need a finished scene: they use its depth target and take the matrices from
    // this same context.
    if (output && m_viewportRenderer->Render(*output, context, camera))
        RenderOverlays(*output, context, camera.Eye);
}

// Can turn the grid and the axes off but never on. With both on and an aligned direction set, the
// grid may stay while the axes go.
void SimulatorView::AddEditingAids(Gx::RenderingContext& context) const {
    const bool isStandard = IsStandardOrAligned();
    context.Grid = context.Grid && isStandard;
    context.Axes = context.Axes && isStandard && !m_alignedDirection;
    context.MaterialMapping = m_toolMode == ToolModes::MaterialMapping;

    // A snapped drag shows the selection where the interaction matrix would put it. The flag set
    // here also makes RenderOverlays draw the snap guides.
    if (m_environment.Coordinator.IsInteracting() && m_navigator.IsSnapped()) {
        context.PreviewMatrix = m_environment.Coordinator.InteractionMatrix;
        context.PreviewSelected = true;
    }
    m_dropTarget->AddPreview(context);
}

// Fills one buffer and renders it three times: the selection and guides, then the caption and the
// navigator, then the widgets. All go into one command buffer in that order, so changing it
// changes what lies on top.
void SimulatorView::RenderOverlays(const Gx::Texture& output, const Gx::RenderingContext& context,
                                   const Vector3f& eye) {
    Gx::CommandBuffer commands = m_environment.Resources.GetRenderer().AcquireCommandBuffer();
    Gx::OutputDescription targets;
    targets.Colors[0] = &output;
    targets.Depth = m_viewportRenderer->GetDepthTarget();
    Gx::CommandRecorder recorder(commands, targets);
    Support::PrimitiveBuffer& buffer = *m_overlayBuffer;

    const Support::OverlayView view{.Viewport = context.Viewport,
                                    .View = context.View,
                                    .ViewProjection = context.ViewProjection,
                                    .CameraPosition = eye,
                                    .IsStandard = IsStandardOrAligned(),
                                    .IsPlot = context.ModelSpace == ModelSpaces::Plot,
                                    .IsLive = context.IsLit()};
    m_navigator.DrawSelectionOverlay(view, buffer);
    if (context.PreviewSelected || context.PreviewMarked)
        m_snapOrchestrator.DrawGuides(buffer, context.ViewProjection, context.HighlightColor);
    m_overlayRenderer->Render(recorder, buffer);

    // Stored before DrawOverlay, so the navigator has this frame's caption when it draws. Render
    // reads it again in the next frame to keep fixture information clear of it.
    m_navigator.Caption = m_controlPane->IsShown() ? Rect2i()
                                                   : m_projectInformation.Draw(buffer, m_environment.Resources, context,
                                                                               AlwaysShowsProjectInformation);
    m_navigator.DrawOverlay(view, buffer);
    m_overlayRenderer->Render(recorder, buffer);

    m_widgets->Draw(buffer, m_viewSize.x, m_viewSize.y);
    m_overlayRenderer->Render(recorder, buffer);

    // Recording has to end before the command buffer that it writes to is submitted.
    recorder.End();
    commands.SetWindow(GetSwapChain());
    commands.Submit();
}

// The result points to a member that every pick reuses, so it holds only until the next pick and
// must not be freed. When the renderer is not usable it is null, and `viewProjection` stays
// untouched.
SimulatorView::PickSet* SimulatorView::Pick(Vector2i from, Vector2i to, Matrix4f* viewProjection) {
    if (!m_environment.Resources.GetRenderer().IsUsable())
        return nullptr;

    const std::scoped_lock lock(m_environment.Resources.Lock());
    Gx::RenderingContext context = CreateContext(m_viewSize);
    const Gx::CameraParameters camera = GetCameraParameters();
    const bool pickLockedLayers = m_level == InteractionLevels::Picking;
    if (from == to) {
        m_viewportRenderer->PickPoint(context, camera, from, pickLockedLayers, m_picks);
    } else {
        // The drag may run in any direction, and both end pixels count. From (10, 20) to (4, 26)
        // gives the corner (4, 20) and the size (7, 7).
        const Vector2i corner = Min(from, to);
        const Vector2i size = Max(from, to) - corner + Vector2i(1, 1);
        m_viewportRenderer->PickRectangle(context, camera, {corner.x, corner.y, size.x, size.y}, pickLockedLayers,
                                          m_picks);
    }

    // Uses the camera of the pick itself, so the caller's matrix matches the picks even if the
    // camera moves afterwards.
    if (viewProjection) {
        Gx::ViewportRenderer::ApplyCamera(context, camera);
        *viewProjection = context.ViewProjection;
    }
    return &m_picks;
}

std::optional<Vector3f> SimulatorView::GetWorldPoint(Vector2i pixel) {
    // The far edges are outside: a view 800 pixels wide takes 0 to 799. A view without a size has
    // no inside at all.
    const bool isInside = pixel.x >= 0 && pixel.y >= 0 && pixel.x < m_viewSize.x && pixel.y < m_viewSize.y;
    if (!isInside || !m_environment.Resources.GetRenderer().IsUsable())
        return std::nullopt;

    const std::scoped_lock lock(m_environment.Resources.Lock());
    Gx::RenderingContext context = CreateContext(m_viewSize);
    return m_viewportRenderer->GetWorldPoint(context, GetCameraParameters(), pixel);
}

Ref<Image> SimulatorView::RenderToImage(Vector2i size, bool withCaptions) {
    Gx::Renderer& renderer = m_environment.Resources.GetRenderer();
    Ref<Image> image = Image::Create(size.x, size.y, false);
    // A size without pixels is no failure: the empty image goes back before the renderer is even
    // asked. Null stands for an image that could not be created, rendered or read.
    if (!image || image->Pixels().empty())
        return image;
    if (!renderer.IsUsable())
        return nullptr;

    const std::scoped_lock lock(m_environment.Resources.Lock());
    Gx::RenderingContext context = CreateContext(size);
    if (!withCaptions)
        context.Cameras = context.FixtureInformation = context.ProjectInformation = context.QualityInformation = false;

    // A texture of its own lets the image have another size than the window and leaves the back
    // buffer alone.
    const Ref<Gx::Texture> target = renderer.CreateTexture({.Width = size.x, .Height = size.y}, {}, "Save Image");
    if (!target || !m_viewportRenderer->Render(*target, context, GetCameraParameters()) ||
        !renderer.ReadTexture(*target, std::as_writable_bytes(image->Pixels()), context.Viewport))
        return nullptr;
    return image;
}

// Gives null for a view that is not live. The posted work writes to a local by reference, so it
// needs Invoke, which waits, and not PostInvoke.
Ref<Image> SimulatorView::RenderLiveViewImage(std::uint16_t maximumSize) {
    Ref<Image> image;
    if (IsLive()) {
        Invoke([&] {
            const int longerSide = std::max(m_viewSize.x, m_viewSize.y);
            // Only ever shrinks. At a maximum of 960, 1920 x 1080 becomes 960 x 540. Multiplying
            // before dividing matters, as these are integers, and a view of size 0 never reaches
            // the division.
            image = RenderToImage(maximumSize < longerSide ? m_viewSize * maximumSize / longerSide : m_viewSize, false);
        });
    }
    return image;
}

void SimulatorView::SaveImage() {
    const WindowHandle self = GetWindowHandle();
    const String filter = Format("{0} (*.png;*.jpg;*.jpeg;*.bmp)#*.png;*.jpg;*.jpeg;*.bmp#{1} (*.*)#*.*#",
                                 Translate("FileTypes", "ImageFiles"), Translate("FileTypes", "AllFiles"));
    String path;
    // Messages are handled while the file dialog is open, so the window may be gone afterwards.
    // The handle was copied beforehand so that this can be asked without touching a member.
    if (!self.ChooseSaveFile(Translate("SimulatorView", "SaveImageDialogTitle"), filter, "jpg", path) || !self.Exists())
        return;
    if (!m_environment.Resources.GetRenderer().IsUsable() || m_viewSize.x == 0 || m_viewSize.y == 0)
        return;

    // A live view leaves the rendering and the writing to the dialog. The rest of this method is
    // for the other views.
    if (IsLive()) {
        Dialogs::SaveImageDialog::Show(self, m_node, *m_viewportRenderer, path);
        return;
    }

    // The format and then the file are tried before rendering, so a bad path is reported without
    // that work.
    if (!Image::CanSaveAs(path))
        return Dialogs::SaveImageDialog::ReportWriteFailure(self, path, Translate("SaveImageDialog", "NoImageFormat"));
    Core::IO::FileDraft draft(path);
    if (!draft.IsWritable())
        return Dialogs::SaveImageDialog::ReportWriteFailure(self, path, draft.GetError());
    const Ref<Image> image = RenderToImage(m_viewSize);
    std::vector<std::uint8_t> file;
    if (!image || !image->EncodeFile(path, file)) {
        self.ShowMessage(Translate("SaveImageDialog", "Title"), Translate("SaveImageDialog", "ResourceError"),
                         Core::Windows::MessageKind::Error);
    } else if (!draft.Commit(file)) {
        // Commit gets only a completely encoded file. A failure to render or encode ends in the
        // branch above, with nothing committed.
        Dialogs::SaveImageDialog::ReportWriteFailure(self, path, draft.GetError());
    }
}

} // namespace UI::Windows
