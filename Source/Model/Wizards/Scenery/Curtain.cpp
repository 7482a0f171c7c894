/*
 * Builds a pleated sheet as a row of upright quads along a sine wave. BuildPart samples the wave
 * at evenly spaced points across the width, and derives a normal at each from its two neighbours,
 * so that adjoining quads share normals and look smooth.
 */
#include "Model/Wizards/Scenery/Curtain.h"

#include "Core/Types/Angles.h"
#include "Model/Wizards/WizardFaces.h"
#include "Model/Wizards/WizardFields.h"

#include <cmath>

namespace Model::Wizards {

void Curtain::ListFields(WizardFields& fields) {
    fields.Add("Width", Width);
    fields.Add("Height", Height);
    fields.Add("WaveLength", WaveLength);
    fields.AddMainMaterial(*Part);
}

std::uint32_t Curtain::GetParameterHash(const WizardPart&) const {
    constexpr std::uint32_t Seed = 0xBF00B00C;
    return HashAll(Seed, Width, Height, WaveLength);
}

void Curtain::BuildPart(BodyModelBuilder& builder, const WizardPart&) const {
    constexpr float SegmentsPerWaveLength = 10;
    constexpr float FoldDepth = 0.2f; // As a share of the wave length.
    const float width = Width.Get(), height = Height.Get(), waveLength = WaveLength.Get();
    // Ten segments go to each WaveLength, so the defaults ask for 4 * 10 / 0.3, about 133. A width
    // of 0 or less gives no segments, and the division by their number in pointAt is then never
    // reached.
    const int segments = width > 0 ? LimitCount(width * SegmentsPerWaveLength / waveLength, 2) : 0;

    const auto pointAt = [&](int index) {
        const float x = index * (width / segments) - width / 2;
        return Vector3f(x, 0, FoldDepth * waveLength * std::sin(Core::Types::Pi * x / waveLength));
    };
    // At the borders this samples one step beyond the sheet, where the sine simply continues. The
    // normal is the tangent turned by a right angle: where the sheet runs flat along +x, the angle
    // is 0 and the normal is (0, 0, -1).
    const auto normalAt = [&](int index) {
        const Vector3f along = pointAt(index + 1) - pointAt(index - 1);
        const float angle = std::atan2(along.z, along.x);
        return Vector3f(std::sin(angle), 0, -std::cos(angle));
    };

    const Vector3f up(0, height / 2, 0);
    for (int segment = 0; segment < segments; ++segment) {
        const Vector3f left = pointAt(segment), leftNormal = normalAt(segment);
        const Vector3f right = pointAt(segment + 1), rightNormal = normalAt(segment + 1);
        AddSmoothQuad(builder,
                      {{{left + up, leftNormal, {0, height}},
                        {right + up, rightNormal, {0, height}},
                        {right - up, rightNormal, {0, 0}},
                        {left - up, leftNormal, {0, 0}}}},
                      segment == segments - 1 ? HalfQuadEdges : FirstEdge, segment == 0 ? HalfQuadEdges : FirstEdge);
    }
}

} // namespace Model::Wizards
