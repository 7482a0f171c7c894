#pragma once

namespace UI::Support {

class SnapshotPlayback;

class SnapshotPlaybackHandler {
public:
    /// Another snapshot, or none, is now the current one. It is called on the thread that switched.
    virtual void HandleSnapshotChanged(SnapshotPlayback& playback) = 0;

protected:
    ~SnapshotPlaybackHandler() = default;
};

} // namespace UI::Support
