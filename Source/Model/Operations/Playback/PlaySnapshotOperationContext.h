#pragma once

#include "Core/Types/Composite/Vector2i.h"
#include "Core/Vocabulary.h"

#include <unordered_map>

namespace Model::Operations {

/// Lasts for a whole playback, so that the recorded frames of a stream look like one changing picture to the renderer,
/// which then keeps one texture for them. One thread at a time uses it.
class PlaySnapshotOperationContext final : public Core::ReferenceCounted {
public:
    struct MediaStreamVideoState {
        Vector2i Size;
        Uuid ImageIdentifier;           ///< New whenever the size changes.
        std::uint32_t FrameCounter = 0; ///< 1 for the first frame of a size.
    };

    /// Counts one more frame of the stream.
    MediaStreamVideoState GetVideoState(const String& streamName, Vector2i size) {
        MediaStreamVideoState& state = m_states[streamName];
        if (state.Size != size)
            state = {.Size = size, .ImageIdentifier = Uuid::Create()};
        ++state.FrameCounter;
        return state;
    }

private:
    std::unordered_map<String, MediaStreamVideoState> m_states;
};

} // namespace Model::Operations
