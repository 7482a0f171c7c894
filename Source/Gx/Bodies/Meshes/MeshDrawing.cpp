/*
 * Records the draws that show a body mesh in flat colours: its faces, its edges and its separate
 * lines. The wireframe, filled and outlined looks set colours and depth state, then share the same
 * basic draws. Those pick the program and buffers but leave the colour alone, so a direct caller
 * must set what its program reads.
 */
#include "Gx/Bodies/Meshes/MeshDrawing.h"

#include "Gx/Bodies/Meshes/BodyMesh.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/FlatDrawing.h"

namespace UI::Gx {

namespace {

void DrawWideLines(CommandRecorder& recorder, const std::vector<Ref<VertexBuffer>>& lines, const Program* program,
                   float width) {
    if (lines.empty())
        return;
    SetLineWidth(recorder, width);
    recorder.SetProgram(program);
    for (const Ref<VertexBuffer>& part : lines) {
        recorder.SetVertexBuffer(part.Get());
        recorder.Draw(Topologies::TriangleList, part->VertexCount());
    }
}

// Leaves the face colour set, so callers set the line colour again before drawing lines.
void DrawBiasedFaces(CommandRecorder& recorder, const BodyMesh& mesh, const Program* program, Color color, float bias) {
    SetDrawColor(recorder, color, color.Alpha);
    recorder.SetDepthBias(bias, bias);
    DrawMesh(recorder, mesh, program);
    // Otherwise the edges and lines that follow would be shifted too.
    recorder.SetDepthBias(0, 0);
}

} // namespace

void DrawMesh(CommandRecorder& recorder, const BodyMesh& mesh, const Program* program) {
    if (!mesh.Triangles || mesh.VertexCount == 0)
        return;
    recorder.SetProgram(program);
    recorder.SetVertexBuffer(mesh.Triangles.Get());
    recorder.Draw(Topologies::TriangleList, mesh.VertexCount);
}

void DrawMeshEdges(CommandRecorder& recorder, const BodyMesh& mesh, const MeshPrograms& programs, float width) {
    // The program decides, not the buffers: with a wide program but no wide buffers nothing is
    // drawn, and without one the width has no effect.
    if (programs.WideLines) {
        DrawWideLines(recorder, mesh.WideEdges, programs.WideLines, width);
    } else if (mesh.Triangles && mesh.Edges) {
        recorder.SetProgram(programs.ThinLines);
        recorder.SetVertexBuffer(mesh.Triangles.Get());
        recorder.DrawIndexed(Topologies::LineList, *mesh.Edges, mesh.Edges->IndexCount());
    }
}

void DrawMeshLines(CommandRecorder& recorder, const BodyMesh& mesh, const MeshPrograms& programs, float width) {
    if (programs.WideLines) {
        DrawWideLines(recorder, mesh.WideLines, programs.WideLines, width);
    } else if (mesh.Lines) {
        recorder.SetProgram(programs.ThinLines);
        recorder.SetVertexBuffer(mesh.Lines.Get());
        recorder.Draw(Topologies::LineList, mesh.Lines->VertexCount());
    }
}

void DrawWireframe(CommandRecorder& recorder, const BodyMesh& mesh, const MeshPrograms& programs, Color color,
                   float width) {
    SetDrawColor(recorder, color, color.Alpha);
    DrawMeshEdges(recorder, mesh, programs, width);
    DrawMeshLines(recorder, mesh, programs, width);
}

void DrawFilledWithEdges(CommandRecorder& recorder, const BodyMesh& mesh, const MeshPrograms& programs, Color faces,
                         Color edges, float width) {
    DrawBiasedFaces(recorder, mesh, programs.Triangles, faces, 1);
    SetDrawColor(recorder, edges, edges.Alpha);
    // The faces were pushed back by their bias, and now equal depths pass too, so edges lying in
    // the faces are not lost to them.
    recorder.SetDepthMode(DepthModes::LessOrEqual, true);
    DrawMeshEdges(recorder, mesh, programs, width);
    recorder.SetDepthMode(DepthModes::Less, true);
    DrawMeshLines(recorder, mesh, programs, width);
}

void DrawOutlinedFill(CommandRecorder& recorder, const BodyMesh& mesh, const MeshPrograms& programs, Color faces,
                      Color outline, float width) {
    SetDrawColor(recorder, outline, outline.Alpha);
    // Half of the width falls on either side of an edge. For a width of 2 the edges are 4 pixels
    // wide, and the faces then cover the inner 2.
    DrawMeshEdges(recorder, mesh, programs, 2 * width);
    recorder.SetDepthMode(DepthModes::LessOrEqual, true);
    // The negative bias pulls the faces in front of the edges, further for wider ones.
    DrawBiasedFaces(recorder, mesh, programs.Triangles, faces, -width);
    recorder.SetDepthMode(DepthModes::Less, true);
    SetDrawColor(recorder, outline, outline.Alpha);
    DrawMeshLines(recorder, mesh, programs, width);
}

} // namespace UI::Gx
