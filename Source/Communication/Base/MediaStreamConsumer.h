#pragma once

namespace Communication::Base {

class MediaStream;

/// A subscriber of a media stream.
class MediaStreamConsumer {
public:
    /// Called on the thread that withdraws the stream, with no lock of ours held. It may unsubscribe, but need not.
    virtual void HandleMediaStreamWithdrawn(MediaStream& stream) = 0;

    /// A stream counts the consumers that only preview it apart from those that show it.
    virtual bool IsPreview() const { return false; }

protected:
    ~MediaStreamConsumer() = default;
};

} // namespace Communication::Base
