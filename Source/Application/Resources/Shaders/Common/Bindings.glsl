// The bindings of uniform blocks, as in UI::Gx::ConstantSlots.
#define VIEW_CONSTANTS 0
#define VERTEX_CONSTANTS 1
#define FRAGMENT_CONSTANTS 2
#define SECOND_FRAGMENT_CONSTANTS 3
#define PASS_CONSTANTS 4
#define LIGHTS_CONSTANTS 5
#define ATMOSPHERE_CONSTANTS 6
#define FILL_COLOR_CONSTANTS 7
#define MATERIAL_CONSTANTS 8

// The sampler that follows the recorder's texture slots.
#define MATERIAL_PICTURE 15

// The locations of vertex inputs, as in UI::Gx::VertexLayout::Semantics.
#define POSITION 0
#define NORMAL 1
#define SECOND_POINT 1
#define TEXTURE_COORDINATE 2
#define EXTRA 3
#define COLOR 4
#define IDENTIFIER 5
#define OBJECT_MATRIX 12
