/*
 * Computes the haze's noise volume on the CPU. Each texel blends eight samples of fractal noise so
 * that the volume repeats, and each of those samples adds up octaves of simplex noise, which in
 * turn sums the contributions of four lattice corners. Worker threads fill one slice each; once
 * all are done, the whole volume is scaled by its largest magnitude and packed into bytes. The
 * functions share only constant tables, so the slices can run at the same time.
 */
#include "Gx/Lights/Atmosphere/VolumetricNoise.h"

#include "Core/Concurrency/WorkerThread.h"
#include "Core/Types/Composite/Vector3f.h"
#include "Core/Vocabulary.h"

#include <array>

namespace UI::Gx {
namespace {

/// Perlin's reference permutation.
constexpr std::array<std::uint8_t, 256> NoisePermutation{
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

/// Towards the twelve edges of a cube.
constexpr std::array<Vector3f, 12> NoiseGradients{{{1, 1, 0},
                                                   {-1, 1, 0},
                                                   {1, -1, 0},
                                                   {-1, -1, 0},
                                                   {1, 0, 1},
                                                   {-1, 0, 1},
                                                   {1, 0, -1},
                                                   {-1, 0, -1},
                                                   {0, 1, 1},
                                                   {0, -1, 1},
                                                   {0, 1, -1},
                                                   {0, -1, -1}}};

/// What the corner (i, j, k) of the skewed lattice adds at a point.
float CornerContribution(const Vector3f& point, int i, int j, int k) {
    // Undoes the skew of `SimplexNoise`: corner (1, 0, 0) lies at (5/6, -1/6, -1/6) in the space
    // of the point.
    const float unskew = (i + j + k) / 6.0f;
    const Vector3f offset = point - Vector3f(i - unskew, j - unskew, k - unskew);
    // A corner has no effect beyond a distance of about 0.77, the root of 0.6. Without the limit
    // at 0, the even power below would make far corners count again.
    const float falloff = std::max(0.6f - offset.LengthSquared(), 0.0f);
    // The mask also brings negative indices into the table, and makes the lattice repeat every 256
    // cells.
    const auto shuffle = [](int index) { return NoisePermutation[index & 0xFF]; };
    const Vector3f& gradient = NoiseGradients[shuffle(i + shuffle(j + shuffle(k))) % NoiseGradients.size()];
    return falloff * falloff * falloff * falloff * Dot(gradient, offset);
}

/// Blends the noise at a point of the unit cube with that of the seven cubes beyond, so that opposite faces agree.
float TileableNoise(const Vector3f& point) {
    float sum = 0;
    for (int cube = 0; cube < 8; ++cube) {
        Vector3f shifted = point;
        float weight = 1;
        for (int axis = 0; axis < 3; ++axis) {
            const bool isBeyond = cube >> axis & 1;
            shifted[axis] += isBeyond;
            // The weights cross over along each axis: 0.25 takes a quarter of the noise there and
            // three quarters of that at 1.25. At 0 all the weight is on the noise at 1, and at 1
            // as well, so the faces match. The eight weights add up to 1.
            weight *= isBeyond ? 1 - point[axis] : point[axis];
        }
        sum += weight * FractalNoise(shifted.x, shifted.y, shifted.z);
    }
    return sum;
}

} // namespace

float SimplexNoise(float x, float y, float z) {
    const Vector3f point(x, y, z);
    const Vector3f skewed = point + Vector3f(1, 1, 1) * ((x + y + z) / 3);
    // The cast truncates towards zero, so negative fractions need one less: -1.5 becomes -1, then
    // -2, while -2 stays.
    const auto roundDown = [](float value) { return static_cast<int>(value) - (value < static_cast<int>(value)); };
    const int i = roundDown(skewed.x);
    const int j = roundDown(skewed.y);
    const int k = roundDown(skewed.z);

    // The simplex's corners lie on the path through the cell that takes the axes in the order of the point's shares.
    const Vector3f share = skewed - Vector3f(i, j, k);
    // Each rank counts the axes that this one beats. Of `>=` and `>`, exactly one side wins a tie,
    // so the ranks are always 0, 1 and 2 in some order, even for equal shares.
    const int rankX = (share.x >= share.y) + (share.x >= share.z);
    const int rankY = (share.y > share.x) + (share.y >= share.z);
    const int rankZ = 3 - rankX - rankY;

    float sum = 0;
    // Goes from the far corner of the cell to the near one. Shares of (0.7, 0.2, 0.5) have the
    // ranks 2, 0, 1 and visit (1, 1, 1), (1, 0, 1), (1, 0, 0) and (0, 0, 0).
    for (int rank = 0; rank <= 3; ++rank)
        sum += CornerContribution(point, i + (rankX >= rank), j + (rankY >= rank), k + (rankZ >= rank));
    return 32 * sum;
}

float FractalNoise(float x, float y, float z) {
    float sum = 0;
    // Each octave has half the size and half the strength of the one before. The weights add up to
    // 1.875, so the sum can leave the range of a single octave.
    for (const float frequency : {1.0f, 2.0f, 4.0f, 8.0f})
        sum += SimplexNoise(x * frequency, y * frequency, z * frequency) / frequency;
    return sum;
}

std::vector<std::uint8_t> CreateVolumetricNoise() {
    using Core::Concurrency::WorkerThread;
    constexpr int size = VolumetricNoiseSize;

    std::vector<float> noise(size * size * size);
    int pending = 0;
    for (int i = 0; i < size; ++i) {
        // Each task writes only the `size * size` values of its own slice, so no lock is needed.
        // The index is captured by value because the loop moves on before the task may run.
        WorkerThread::Dispatch(&pending, [&noise, i] {
            for (int j = 0; j < size; ++j)
                for (int k = 0; k < size; ++k)
                    noise[(i * size + j) * size + k] = TileableNoise(Vector3f(i, j, k) / size);
        });
    }
    // The tasks refer to `noise` and `pending` on this stack, so nothing may read the values or
    // return before they are done.
    WorkerThread::Wait(pending);

    const auto [least, greatest] = std::ranges::minmax(noise);
    // One factor for both signs keeps zero noise in the middle, at 127. With values from -0.8 to
    // 1, the least becomes 25 and the greatest 255.
    const float amplitude = std::max(-least, greatest);
    std::vector<std::uint8_t> volume(noise.size());
    std::ranges::transform(noise, volume.begin(), [amplitude](float value) {
        return static_cast<std::uint8_t>((value / amplitude * 0.5f + 0.5f) * 255);
    });
    return volume;
}

} // namespace UI::Gx
