#pragma once

#include "UI/Support/ControlPane/FixtureFeatures.h"

#include <deque>

namespace UI::Support {

/// Keeps the features of every kind of fixture that it has been asked for. It belongs to the views' thread.
class FixtureFeaturesCache final {
public:
    /// They last as long as the cache. Needs the document lock.
    const FixtureFeatures& Get(const Model::Base::Fixture& fixture) {
        for (const FixtureFeatures& features : m_entries) {
            if (features.Matches(fixture))
                return features;
        }
        return m_entries.emplace_back(fixture);
    }

private:
    std::deque<FixtureFeatures> m_entries;
};

} // namespace UI::Support
