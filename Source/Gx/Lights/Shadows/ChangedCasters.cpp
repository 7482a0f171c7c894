/*
 * Tells whether a light's cone or sphere touches one of many changed bounds without trying each of
 * them. Both `Meet` overloads hand their test to `AnyMeets`, which builds a tree of enclosing
 * spheres when it is first needed and then skips each half whose sphere fails the test.
 * `BuildTree` reorders the list in place and the search halves it in the same way, so a node fits
 * its span only while both split alike.
 */
#include "Gx/Lights/Shadows/ChangedCasters.h"

namespace UI::Gx {
namespace {

constexpr std::size_t ChangesInLeaf = 8;

} // namespace

ChangedCasters::ChangedCasters(std::vector<Bounds> changes) : m_changes(std::move(changes)) {
    // A NaN would also upset the ordering that `nth_element` needs; such a list is answered before
    // any tree is built.
    m_isEverywhere = std::ranges::any_of(
        m_changes, [](const Bounds& change) { return !change.Center.IsFinite() || !std::isfinite(change.Radius); });
}

bool ChangedCasters::Meet(const LightCone& cone) {
    return AnyMeets([&](const Bounds& bounds) { return cone.Meets(bounds.Center, bounds.Radius); });
}

bool ChangedCasters::Meet(const Bounds& sphere) {
    return AnyMeets(
        [&](const Bounds& bounds) { return Distance(bounds.Center, sphere.Center) <= bounds.Radius + sphere.Radius; });
}

template <typename Test>
bool ChangedCasters::AnyMeets(Test meets) {
    if (m_isEverywhere || m_changes.empty())
        return m_isEverywhere;
    if (m_tree.empty())
        BuildTree(m_changes, 0);
    return AnyMeets(meets, m_changes, 0);
}

template <typename Test>
bool ChangedCasters::AnyMeets(Test meets, std::span<const Bounds> changes, std::size_t node) const {
    if (changes.size() <= ChangesInLeaf)
        return std::ranges::any_of(changes, meets);
    const std::size_t half = changes.size() / 2;
    return meets(m_tree[node]) &&
           (AnyMeets(meets, changes.first(half), 2 * node + 1) || AnyMeets(meets, changes.subspan(half), 2 * node + 2));
}

void ChangedCasters::BuildTree(std::span<Bounds> changes, std::size_t node) {
    if (changes.size() <= ChangesInLeaf)
        return;

    Vector3f least = changes.front().Center;
    Vector3f greatest = least;
    float radius = 0;
    for (const Bounds& change : changes) {
        least = Min(least, change.Center);
        greatest = Max(greatest, change.Center);
        radius = std::max(radius, change.Radius);
    }
    const Vector3f size = greatest - least;
    // The left branch may already have grown the tree far past this node, so the size must not
    // shrink.
    m_tree.resize(std::max(m_tree.size(), node + 1));
    // Centers that span (6, 8, 0) with a greatest radius of 2 give a radius of 10 / 2 + 2 = 7.
    m_tree[node] = {least + size / 2, size.Length() / 2 + radius};

    const std::size_t axis = size.x == size.MaxComponent() ? 0 : size.y > size.z ? 1 : 2;
    const std::size_t half = changes.size() / 2;
    std::ranges::nth_element(changes, changes.begin() + half, {},
                             [axis](const Bounds& change) { return change.Center[axis]; });
    BuildTree(changes.first(half), 2 * node + 1);
    BuildTree(changes.subspan(half), 2 * node + 2);
}

} // namespace UI::Gx
