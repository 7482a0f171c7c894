/*
 * Gives the camera its own shape, its navigation and its behaviour as a scene object. Navigation
 * works on two values that belong together, the transformation (the eye) and the focal distance,
 * and the focus point is computed from both. `SetOrbit` and `Dolly` check the distance and then go
 * through `SetFrame`, while `MoveAlongView` and the standard views write only the transformation.
 * Matrix products apply from left to right, so a translation on the left moves along the eye's own
 * axes.
 */
#include "Model/Base/Scene/Cameras/Camera.h"

#include "Model/Base/Bodies/Body.h"
#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Document/CopyProperties.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"

namespace Model::Base {

namespace {

constexpr std::uint32_t CameraModelHash = 0xBC98A0DF;

/// A film camera: a housing, a magazine with a half reel at each end, and a square lens hood.
void AddCameraShapes(BodyModelBuilder& builder) {
    constexpr float MagazineHeight = 0.274f;

    // The boxes are centred: the hood below starts at z = -0.21, half of this depth of 0.42.
    builder.AddBox({0.2f, 0.3f, 0.42f});
    builder.Transformation = Matrix4f::Translation(0, MagazineHeight, 0);
    builder.AddBox({0.1f, 0.2f, 0.3f});
    builder.Transformation = {};

    // The half reels need the builder's transformation reset, since their coordinates already
    // contain the magazine's height. They sit at z = -0.15 and 0.15, the ends of the 0.3 deep
    // magazine, and are turned by -90 and 90 degrees to face opposite ways.
    for (const float end : {-1.0f, 1.0f}) {
        builder.AddCylinder({.Start = {-0.05f, MagazineHeight, end * 0.15f},
                             .End = {0.05f, MagazineHeight, end * 0.15f},
                             .StartDiameter = 0.2f,
                             .EndDiameter = 0.2f,
                             .SweepGap = 0.5f,
                             .Segments = 10,
                             .Rotation = end * 90,
                             .SideWalls = true});
    }
    // Four segments make the cone square, and the turn by 45 degrees sets its sides parallel to
    // the housing. It widens along -z, the direction in which the camera looks.
    builder.AddCylinder({.Start = {0, 0, -0.21f},
                         .End = {0, 0, -0.31f},
                         .StartDiameter = 0.15f,
                         .EndDiameter = 0.25f,
                         .OpenStart = true,
                         .OpenEnd = true,
                         .Segments = 4,
                         .Rotation = 45,
                         .SideWalls = true});
}

// Both limits are included. NaN fails the comparisons and is refused as well.
bool IsUsableFocalDistance(float distance) {
    return distance >= Camera::MinimumFocalDistance && distance <= Camera::MaximumFocalDistance;
}

} // namespace

// The eye starts at (0, 0, 20) with a focal distance of 20, so a new camera focuses on the origin.
Camera::Camera(Project* project)
    : Object(ObjectKinds::Camera, PlotAdjustable::No, project, Kind),
      Body(*this, BodyId, std::make_unique<Base::Body>(project)) {
    Transformation.Store(CameraFrame().Transformation);
    BuildBodyModel();
}

std::unique_ptr<Camera> Camera::Create(Project* project) {
    return std::make_unique<Camera>(project);
}

void Camera::BuildBodyModel() {
    Body->StoredModel.Store(StoredBodyModel::FindOrBuild(CameraModelHash, GetProject(), AddCameraShapes));
}

// The pointer is kept but not owned, and a handler that is added twice is called twice.
bool Camera::AddHandler(CameraHandler* handler) {
    if (handler)
        m_cameraHandlers.push_back(handler);
    return handler != nullptr;
}

// The distance goes first because setting it is not announced: whoever reacts to the new
// transformation already finds the distance that belongs to it. The range is left to the callers.
void Camera::SetFrame(const CameraFrame& frame) {
    const WriteGuard guard(GetDocument());
    SetFocalDistance(frame.FocalDistance);
    Transformation.Set(frame.Transformation, WithoutUndo);
}

Matrix4f Camera::GetViewMatrix() const {
    return Matrix4f::LookAt(GetPosition(), GetFocusPoint(), GetUpDirection());
}

// Pushes the eye back along z, turns it about the origin, then moves the origin to the focus
// point. Without rotation, a focus of (1, 2, 3) and a distance of 5 put the eye at (1, 2, 8).
void Camera::SetOrbit(const Matrix4f& rotation, const Vector3f& focusPoint, float distance) {
    if (IsUsableFocalDistance(distance))
        SetFrame({Matrix4f::Translation(0, 0, distance) * rotation * Matrix4f::Translation(focusPoint), distance});
}

// Eye and distance change by the same amount, which holds the focus point: from z = 20 at distance
// 20, a delta of -5 gives z = 15 at distance 15. The lock covers reading and writing, and
// `SetFrame` takes it again inside.
void Camera::Dolly(float delta) {
    const WriteGuard guard(GetDocument());
    if (const float distance = GetFocalDistance() + delta; IsUsableFocalDistance(distance))
        SetFrame({Matrix4f::Translation(0, 0, delta) * Transformation.Get(), distance});
}

// The focal distance is only tested, not changed, so the limit applies to each step and not to
// their sum.
void Camera::MoveAlongView(float delta) {
    const WriteGuard guard(GetDocument());
    if (IsUsableFocalDistance(GetFocalDistance() + delta))
        Transformation.Set(Matrix4f::Translation(0, 0, delta) * Transformation.Get(), WithoutUndo);
}

void Camera::ViewFromTop() {
    TakeView(&CameraFrame::SetTopView);
}

void Camera::ViewFromFront() {
    TakeView(&CameraFrame::SetFrontView);
}

void Camera::ViewFromSide() {
    TakeView(&CameraFrame::SetSideView);
}

// Works on a copy of the frame. Only the transformation is written back, because the setters keep
// the distance.
void Camera::TakeView(void (CameraFrame::*setView)()) {
    const WriteGuard guard(GetDocument());
    CameraFrame frame = GetFrame();
    (frame.*setView)();
    Transformation.Set(frame.Transformation, WithoutUndo);
}

void Camera::CopyPropertiesFrom(const Object& source) {
    const WriteGuard guard(GetDocument());
    Object::CopyPropertiesFrom(source);
    if (source.GetObjectKind() != ObjectKinds::Camera)
        return;

    // The kind check above makes this cast valid; from any other object only the common part is
    // copied.
    const auto& other = static_cast<const Camera&>(source);
    CopyProperties(*this, other, &Camera::VerticalFieldOfView, &Camera::AspectRatio, &Camera::ClampToSRgb,
                   &Camera::WhiteBalance, &Camera::HueClamp, &Camera::BloomAmount, &Camera::LaserFlickerEffect,
                   &Camera::AutomaticExposure, &Camera::Exposure_v2, &Camera::AmbientLighting, &Camera::PatchMode,
                   &Camera::PatchPrecision);
    // These are plain members, which `CopyProperties` cannot take. The handlers and the remembered
    // levels stay the camera's own.
    m_name = other.m_name;
    m_focalDistance = other.GetFocalDistance();
    m_viewAspect = other.GetViewAspect();
}

void Camera::GetOperationFlags(OperationsMask& mask) const {
    using enum EditOperations;
    Object::GetOperationFlags(mask);
    mask.Block(Group, BreakGroup, Clone, Replace, Delete);
    mask.Support(Unpatch);
}

// Covers the housing, not what the camera sees. The camera's transformation applies first, then
// the query's.
Box3f Camera::GetExtent(const ExtentQuery& query) const {
    return Body->GetTransformedBounds(Transformation.Get() * query.Matrix);
}

void Camera::Accept(ProjectVisitor& visitor) {
    if (visitor.Matches(*this))
        visitor.Visit(*this);
}

} // namespace Model::Base
