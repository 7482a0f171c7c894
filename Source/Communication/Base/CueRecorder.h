#pragma once

#include "Core/Destructable.h"
#include "Core/Vocabulary.h"

#include <span>
#include <vector>

namespace Communication::Base {

/// A console that records cues on request. Any thread may call it while it is added to the manager.
class CueRecorder : public Core::Destructable {
public:
    /// Something that the console wants to know about a new cue.
    struct RecordingOption {
        String Key;
        String Choices; ///< Separated by tabs; empty for free text.
        String Description;
    };

    struct RecordingValue {
        String Key;
        String Value;
    };

    /// A recorder as it is offered to the user.
    struct Entry {
        Uuid Id;
        String Name;
        bool CanRecord = false;
        std::vector<RecordingOption> Options;
        bool CanClear = false;
        bool IsClearEnabled = false;
    };

    const Uuid& GetId() const { return m_id; }

    virtual Entry CreateEntry() const = 0;
    virtual void Record(std::span<const RecordingValue> values) = 0;
    virtual void Clear() = 0;

private:
    const Uuid m_id = Uuid::Create();
};

} // namespace Communication::Base
