#pragma once

#include "Core/Types/Color.h"
#include "Core/Vocabulary.h"

// Drawing a mesh in flat colours. Widths are in pixels.
namespace UI::Gx {

class CommandRecorder;
struct BodyMesh;
struct Program;

/// Any may be null. Lines are wide when there is a program for that.
struct MeshPrograms {
    const Program* Triangles = nullptr;
    const Program* ThinLines = nullptr;
    const Program* WideLines = nullptr;
};

void DrawMesh(CommandRecorder& recorder, const BodyMesh& mesh, const Program* program);
void DrawMeshEdges(CommandRecorder& recorder, const BodyMesh& mesh, const MeshPrograms& programs, float width);
void DrawMeshLines(CommandRecorder& recorder, const BodyMesh& mesh, const MeshPrograms& programs, float width);

/// The edges and the lines.
void DrawWireframe(CommandRecorder& recorder, const BodyMesh& mesh, const MeshPrograms& programs, Color color,
                   float width);

// These two leave the depth mode at `Less`, with writing.

/// The faces with their edges on top.
void DrawFilledWithEdges(CommandRecorder& recorder, const BodyMesh& mesh, const MeshPrograms& programs, Color faces,
                         Color edges, float width);

/// The faces over edges of twice the width, of which only the outline stays in sight.
void DrawOutlinedFill(CommandRecorder& recorder, const BodyMesh& mesh, const MeshPrograms& programs, Color faces,
                      Color outline, float width);

} // namespace UI::Gx
