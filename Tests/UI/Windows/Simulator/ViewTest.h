/*
 * Puts a real simulator view into a window, with a project, a renderer and services of its own,
 * and gives tests short ways to act on it. Open builds the view and waits for its first frame; the
 * helpers for input, commands and frames use the view and so come after it. They run their work on
 * the view's thread through Invoke, while the test's thread pumps and polls. The project is shared
 * by both threads, so the camera is read under a guard. Objects are added without undo, which lets
 * a test count only the edits it provokes.
 */
#pragma once

#include "Core/Windows/OpenGL/Adapter.h"
#include "Gx/Device/OpenGLRenderer.h"
#include "Gx/Device/RenderResources.h"
#include "Library/TableEntry.h"
#include "Model/Base/Lighting/Beams/LightBeam.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Services/Configuration.h"
#include "Services/UserActionSet.h"
#include "Tests/Support/Desktop/DesktopTest.h"
#include "Tests/Support/Desktop/ProbeWindow.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/OutsideTools.h"
#include "Tests/Support/VectorMatchers.h"
#include "Tools/Fixtures/GenericFixtures.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"
#include "UI/Windows/Simulator/SimulatorView.h"

namespace UI::Windows {

using namespace Core::Windows;
using namespace Model::Base;
using Model::Wizards::Box;
using Tests::IsNear;

/// The library's entry of a moving head, in a folder of its own.
struct MovingHeadEntry {
    // Has to stay above the entry: members are initialized in this order, and the entry is made
    // from a file written to this folder. The folder also outlives the entry.
    const Tests::TemporaryFolder Folder;
    const Library::TableEntry Entry{Write(Folder)};

private:
    // Static, as it runs while the struct is still being built. The head is created without a
    // project, since only its encoded form is kept.
    static Library::EntryDescription Write(const Tests::TemporaryFolder& folder) {
        Tests::WriteFile(folder.Path() / "Head",
                         Library::TableEntry::Encode(*Tools::Fixtures::CreateMovingHead(nullptr)));
        return {.Folder = Tests::PathString(folder.Path()), .FileName = "Head"};
    }
};

/// A wireframe view of 800 x 600 pixels on a thread of its own, which looks at the origin from (0, 0, 20).
class ViewTest : public Tests::DesktopTest {
protected:
    using Levels = SimulatorView::InteractionLevels;
    using Types = Model::Base::SimulatorView::Types;

    /// Metres on the focal plane.
    static constexpr float PixelSize = 0.027614f;

    // The frame goes while the view's thread still runs, and the thread stops before the members
    // that the view uses are destroyed.
    ~ViewTest() override {
        frame.Destroy();
        thread->Stop();
    }

    void Open(Levels level = Levels::Presentation) {
        // The order matters: the resources are created from a renderer that is set up, and the
        // view takes the resources.
        ASSERT_TRUE(renderer.Setup());
        resources = Gx::RenderResources::Create(renderer);
        view = SimulatorView::Create(frame, *thread, {*resources, configuration, actions, coordinator}, node, level);
        ASSERT_TRUE(view);
        view->WindowHandle::Move(0, 0, 800, 600);
        Tests::ShowAndActivate(frame);
        // The new size is not taken for granted after the move; it is polled on the view's thread,
        // because the pixel positions in the tests hold for 800 x 600 only.
        ASSERT_TRUE(Tests::PumpUntil([&] {
            Vector2i size;
            view->Invoke([&] { size = view->GetGeometry().Size; });
            return size == Vector2i(800, 600);
        }));
        AwaitFrame();
    }

    /// Lets the posted reactions run and the overlays be drawn.
    void AwaitFrame() {
        const auto countDraws = [&] {
            std::uint64_t count = 0;
            view->Invoke([&] { count = renderer.Counters().DrawCalls; });
            return count;
        };
        // A call that is sent may overtake those that are posted, so the frame must come after a post.
        std::atomic<bool> reacted = false;
        view->PostInvoke([&] { reacted = true; });
        ASSERT_TRUE(Tests::PumpUntil([&] { return reacted.load(); }));
        // Counted after the posted reactions have run, so that the draw awaited below is one that
        // can show their results.
        const std::uint64_t before = countDraws();
        view->RequestRedraw();
        // Also for a thread that gives no frames of its own.
        view->Invoke([&] { view->OnFrame(); });
        ASSERT_TRUE(Tests::PumpUntil([&] { return countDraws() != before; }));
    }

    // Calls the view's handler itself, so the real pointer plays no part and the position is in
    // the view's own pixels.
    void Mouse(MouseKind kind, Vector2i position, Modifiers held = {}, Vector2f wheel = {}) {
        view->Invoke([&] {
            WindowEvent event;
            view->OnMouse(event, kind, position, wheel, held);
        });
    }

    // Multiplies before it divides, so the last move lands exactly on the end: 10 pixels in 4
    // steps give 2, 5, 7 and 10, where dividing first would stop at 8. With equal ends it is a
    // click with one move that goes nowhere.
    void Drag(MouseKind press, MouseKind release, Vector2i from, Vector2i to, Modifiers held = {}, int steps = 1) {
        Mouse(press, from, held);
        for (int step = 1; step <= steps; ++step)
            Mouse(MouseKind::Move, from + (to - from) * step / steps, held);
        Mouse(release, to, held);
    }

    void LeftDrag(Vector2i from, Vector2i to, int steps = 1) {
        Drag(MouseKind::LeftDown, MouseKind::LeftUp, from, to, {}, steps);
    }

    // Fails the test when the view does not handle the command.
    void Perform(UserAction& action) {
        view->Invoke([&] { EXPECT_TRUE(view->HandleUserAction(action)); });
    }

    void UpdateActions() {
        view->Invoke([&] {
            WindowEvent event;
            view->UpdateUserActions(event, frame);
        });
    }

    // The project takes the object over; the reference is good for as long as the project keeps
    // it. The place is stored before the object is added.
    template <typename Node>
    Node& Add(std::unique_ptr<Node> object, const Vector3f& position) {
        object->Transformation.Store(Matrix4f::Translation(position));
        return project.Selectables.AddWithoutUndo(std::move(object));
    }

    // The sizes are stored before the shape is generated. The position is the centre: a depth of 2
    // at z = -1 reaches from -2 to 0.
    Box& AddBox(const Vector3f& position, const Vector3f& size = {2, 2, 2}) {
        auto box = std::make_unique<Box>(&project);
        box->Width.Store(size.x);
        box->Height.Store(size.y);
        box->Depth.Store(size.z);
        box->Generate();
        return Add(std::move(box), position);
    }

    Vector3f Eye() const {
        const ReadGuard guard(project);
        return node.Camera->GetPosition();
    }

    std::uint32_t UndoCount() const { return project.GetUndo().GetUndoCount(); }

    /// The angle between a head's first beam and the way from the beam to a point, once the head has stopped.
    float OffAim(const LightingFixture& head, const Vector3f& point) {
        // Each call steps the mechanics, so a test that polls this angle also drives the head
        // towards its aim.
        realTime.StepMechanics(true);
        LightBeam::State beam;
        head.GetBeams()[0]->GetState(beam);
        // Brings the beam's origin into the world before the subtraction, as the point is given
        // there. The direction below is transformed as a direction, so the head's place does not
        // enter into it.
        const Vector3f toPoint = point - beam.Origin * beam.Parameters.Transform;
        return beam.Parameters.Transform.TransformDirection(beam.Direction).AngleTo(toPoint);
    }

    // Declared before the services, which keep a pointer to it, and so destroyed after them.
    Model::RealTime::Manager realTime;
    Model::ServicesScope services{{.RealTimeManager = &realTime}};
    Gx::OpenGLRenderer renderer{OpenGL::Adapter::Create()};
    // Empty until Open. Declared after the renderer it is created from, so it is released first.
    std::unique_ptr<Gx::RenderResources> resources;
    std::unique_ptr<Project> owner = Project::Create();
    Project& project = *owner;
    Model::Base::SimulatorView& node =
        project.SimulatorViews.AddWithoutUndo(Model::Base::SimulatorView::CreateDefault(&project, 1, {0, 0, 20}, {}));
    Application::Configuration configuration;
    Application::UserActionSet actions;
    Support::ProjectCoordinator coordinator;
    // A test may put another thread here, but only before Open.
    std::unique_ptr<Core::WindowThread> thread = Core::WindowThread::Create("Views");
    WindowHandle frame = Tests::ProbeWindow::TopLevel(Rect2i::FromSize({}, {800, 600}));
    // Null until Open, and not deleted by the fixture.
    SimulatorView* view = nullptr;
};

} // namespace UI::Windows
