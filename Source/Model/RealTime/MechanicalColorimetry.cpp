/*
 * Turns the colours of an emitter's slots into a gamut polygon and a list of fitted LEDs, once in
 * the constructor, and answers from these without changing them. The polygon serves the tests and
 * projections of chromaticities. The list serves a search that dims one LED at a time while that
 * brings the mix nearer to the target, and the relative luminance is read off the levels that this
 * search finds.
 */
#include "Model/RealTime/MechanicalColorimetry.h"

#include "Core/Types/ColorSpaces.h"
#include "Model/RealTime/EmitterMixer.h"

#include <algorithm>
#include <optional>

namespace Model::RealTime {

namespace {

/// Whether no point lies to the right of the edge, or on it between its ends.
bool IsHullEdge(Vector2f from, Vector2f to, std::span<const Vector2f> points) {
    // A point on the line passes only at or beyond the ends, so the hull stops at each point along
    // a straight side: (0, 0) to (2, 0) fails when (1, 0) exists, as the dot product is -1, while
    // (0, 0) to (1, 0) passes.
    return to != from && std::ranges::all_of(points, [&](Vector2f point) {
               const float side = Cross(to - from, point - from);
               return side > 0 || (side == 0 && Dot(point - from, point - to) >= 0);
           });
}

std::vector<Vector2f> WrapHull(std::span<const Vector2f> points) {
    if (points.empty())
        return {};

    // The walk starts at the leftmost point, the upper one in a tie, which is sure to be a corner.
    // It ends at a point already taken, or when no edge is found, as with LEDs of equal
    // chromaticity.
    std::vector hull{std::ranges::min(points, {}, [](Vector2f point) { return std::pair(point.x, -point.y); })};
    while (hull.size() < points.size()) {
        const auto next =
            std::ranges::find_if(points, [&](Vector2f to) { return IsHullEdge(hull.back(), to, points); });
        if (next == points.end() || std::ranges::count(hull, *next) != 0)
            break;
        hull.push_back(*next);
    }
    return hull;
}

Vector3f ClippedAp0(const Core::Types::XyyColor& color) {
    return Max(Core::Types::XyzToAces(color.ToXyz()), {0, 0, 0});
}

float LuminanceAtFullBrightness(Vector2f chromaticity) {
    return Dot(Core::Types::ConvertXyToAcesRgb(chromaticity.x, chromaticity.y),
               {0.27222872f, 0.67408174f, 0.053689517f});
}

} // namespace

MechanicalColorimetry::MechanicalColorimetry(const EmitterParameters& emitter)
    : m_referenceTemperature(emitter.ColorTemperature) {
    const auto& [red, green, blue] = emitter.Primaries;
    const Vector3f white = XyyColor::FromColorTemperature(emitter.ColorTemperature).ToXyz();
    m_primaries = Core::Types::RgbXyzMatricesFromPrimaries(red, green, blue, white).RgbToXyz;

    m_slotLights[0] = LampLight(emitter.Slots[0]);
    for (std::size_t slot = 1; slot < emitter.Slots.size(); ++slot)
        m_slotLights[slot] = LedLight(emitter.Slots[slot]);

    std::vector<Vector2f> chromaticities;
    for (std::size_t slot = 0; slot < emitter.Slots.size(); ++slot) {
        const auto bit = static_cast<std::uint16_t>(1 << slot);
        // Masks are matched against Bit, not against the position in the list: flags of 5 fit
        // slots 0 and 2, which land at positions 0 and 1.
        if (!(emitter.LedFlags & bit))
            continue;
        const XyyColor& color = emitter.Slots[slot];
        m_leds.push_back({bit, color.Y, ClippedAp0(color)});
        chromaticities.emplace_back(color.x, color.y);
    }
    m_gamut = WrapHull(chromaticities);
}

bool MechanicalColorimetry::Contains(float x, float y) const {
    for (std::size_t i = 0; i < m_gamut.size(); ++i) {
        // The gamut runs counter-clockwise, so a point to the right of one edge is outside; a
        // point on an edge passes.
        if (Cross(m_gamut[(i + 1) % m_gamut.size()] - m_gamut[i], Vector2f(x, y) - m_gamut[i]) < 0)
            return false;
    }
    return true;
}

Core::Types::XyyColor MechanicalColorimetry::ProjectOntoGamut(const XyyColor& color, float whiteKelvin) const {
    const XyyColor planckian = XyyColor::FromColorTemperature(whiteKelvin);
    const Vector2f white(planckian.x, planckian.y);
    const Vector2f ray = Vector2f(color.x, color.y) - white;

    for (std::size_t i = 0; i < m_gamut.size(); ++i) {
        const Vector2f start = m_gamut[i] - white;
        const Vector2f end = m_gamut[(i + 1) % m_gamut.size()] - white;
        // Only the start is included, so a ray through a corner belongs to one edge. A ray
        // parallel to the edge gives two equal products and fails, which keeps the divisor below
        // from being 0.
        const bool rayPassesBetween = Cross(start, ray) >= 0 && Cross(end, ray) < 0;
        if (!rayPassesBetween)
            continue;

        const Vector2f edge = end - start;
        // With the white at (0, 0), a ray of (1, 0) and an edge from (2, -1) to (2, 1), the factor
        // is 4 / 2 and the hit is (2, 0).
        const Vector2f hit = white + ray * (Cross(start, edge) / Cross(ray, edge));
        const float before = LuminanceAtFullBrightness({color.x, color.y});
        return {hit.x, hit.y, before != 0 ? color.Y * LuminanceAtFullBrightness(hit) / before : color.Y};
    }
    return color;
}

// A greedy descent from all LEDs at full, in ever finer steps.
bool MechanicalColorimetry::SolveEmitterWeights(const XyyColor& target, std::uint16_t mask, Weights& weights) const {
    struct Pass {
        float Factor;
        std::size_t RoundsPerLed;
    };
    static constexpr Pass Passes[] = {{0.8f, 1}, {0.85f, 2}, {0.9f, 10}, {0.93f, 10}, {0.95f, 15}};

    weights = {};
    for (std::size_t i = 0; i < m_leds.size(); ++i)
        weights[i] = m_leds[i].Bit & mask ? 1 : 0;

    // The target and each mix are compared at full brightness, so that only the proportions of the
    // light count.
    const Vector3f wanted = Core::Types::AtFullBrightness(ClippedAp0(target));
    bool settled = false;
    for (const Pass& pass : Passes) {
        // A finer factor may still gain where a coarser one no longer did, so each pass starts
        // unsettled and the last one decides the result.
        settled = false;
        for (std::size_t round = 0; round < pass.RoundsPerLed * m_leds.size() && !settled; ++round)
            settled = !DimBestLed(wanted, pass.Factor, weights);
    }

    // The search only dims, so the levels are scaled up until the largest is 1: 0.5 and 0.25
    // become 1 and 0.5. With no LED in the mask they all stay 0.
    if (const float largest = std::ranges::max(weights); largest > 0) {
        for (float& weight : weights)
            weight /= largest;
    }
    return settled;
}

bool MechanicalColorimetry::DimBestLed(const Vector3f& target, float factor, Weights& weights) const {
    constexpr float NegligibleWeight = 0.001f;
    const auto errorOf = [&](const Vector3f& mix) {
        return (Core::Types::AtFullBrightness(mix) - target).LengthSquared();
    };

    Vector3f mix;
    for (std::size_t i = 0; i < m_leds.size(); ++i)
        mix += m_leds[i].Ap0 * weights[i];

    float leastError = errorOf(mix);
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < m_leds.size(); ++i) {
        if (weights[i] <= NegligibleWeight)
            continue;
        // Takes off just the light that this LED would lose: at a weight of 0.5 and a factor of
        // 0.8 that is 0.1 of its full light.
        const float error = errorOf(mix - m_leds[i].Ap0 * (weights[i] * (1 - factor)));
        if (error < leastError) {
            leastError = error;
            best = i;
        }
    }
    if (best)
        weights[*best] *= factor;
    return best.has_value();
}

float MechanicalColorimetry::GetRelativeLuminance(const XyyColor& color, std::uint16_t mask) const {
    Weights weights;
    SolveEmitterWeights(color, mask, weights);

    float mixed = 0;
    float full = 0;
    for (std::size_t i = 0; i < m_leds.size(); ++i) {
        if (m_leds[i].Bit & mask) {
            mixed += weights[i] * m_leds[i].Luminance;
            full += m_leds[i].Luminance;
        }
    }
    // Weights of 1 and 0.5 for luminances of 100 and 300 give 250 / 400, or 0.625.
    return full != 0 ? mixed / full : 1;
}

} // namespace Model::RealTime
