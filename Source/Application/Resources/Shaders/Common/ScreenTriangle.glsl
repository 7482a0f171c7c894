// One triangle that covers the viewport, for CommandRecorder::DrawFullScreen.

layout(location = 0) out vec2 Coordinate; // (0, 0) is the top left corner.

void main() {
    Coordinate = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(Coordinate.x * 2.0 - 1.0, 1.0 - Coordinate.y * 2.0, 0.0, 1.0);
}
