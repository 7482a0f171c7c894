// As in UI::Support::PrimitiveBuffer::Styles.
const uint StyleTextured = 1u;
const uint StyleIgnoresTextureAlpha = 2u;
const uint StyleLine = 4u;
const uint StyleDashes = 8u;
const uint StyleFarSide = 16u;
const uint StyleEnd = 32u;
