#pragma once

#include "Core/Vocabulary.h"
#include "Core/Windows/WindowHandle.h"

#include <algorithm>
#include <vector>

namespace Model::Base {
class RenderingSettings;
class Universe;
} // namespace Model::Base

namespace UI::Support {

/// Remembers which window shows which object of the model, so that a command raises that window and opens no second
/// one. It belongs to the main thread.
class ModelViewRegistry final : public Core::ReferenceCounted {
public:
    /// The windows of one class. Each adds itself when it opens and removes itself when it is destroyed.
    template <typename Object>
    class Map {
    public:
        void Add(const Object& object, Core::Windows::WindowHandle window) { m_pairs.push_back({&object, window}); }

        void Remove(const Object& object) {
            if (const auto pair = FindPair(object); pair != m_pairs.end())
                m_pairs.erase(pair);
        }

        /// Null when no window shows the object.
        Core::Windows::WindowHandle Find(const Object& object) const {
            const auto pair = FindPair(object);
            return pair != m_pairs.end() ? pair->Window : Core::Windows::WindowHandle();
        }

        /// Brings the object's window to the top. False when it has none.
        bool Raise(const Object& object) const {
            const Core::Windows::WindowHandle window = Find(object);
            window.BringToTop();
            return !window.IsNull();
        }

    private:
        struct Pair {
            const Object* Shown;
            Core::Windows::WindowHandle Window;
        };

        auto FindPair(const Object& object) const { return std::ranges::find(m_pairs, &object, &Pair::Shown); }

        std::vector<Pair> m_pairs;
    };

    explicit ModelViewRegistry(Core::Windows::WindowHandle mainWindow = {}) : MainWindow(mainWindow) {}

    const Core::Windows::WindowHandle MainWindow;

    Map<Model::Base::RenderingSettings> RenderingSettings;
    Map<Model::Base::Universe> Universes;
};

} // namespace UI::Support
