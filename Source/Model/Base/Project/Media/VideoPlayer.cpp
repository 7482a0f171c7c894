/*
 * Turns two DMX levels into commands for one live video and its playlist. UpdateFromDmx queues
 * each changed input under m_inputLock and requests a live update; ApplyLiveInput later empties
 * the queue and acts through SelectEntry and ApplyControl. The video is made in Attach and dropped
 * in Detach, while the current entry outlasts it. The rest stores the player in a binary stream or
 * a block tree, with the playlist joined into one string.
 */
#include "Model/Base/Project/Media/VideoPlayer.h"

#include "Core/IO/File.h"
#include "Core/IO/Paths.h"
#include "Core/Process.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Model/RealTime/Video.h"

#include <algorithm>

namespace Model::Base {
namespace {

constexpr int LevelsPerControl = 8;
constexpr int LevelsPerEntry = 32;
constexpr char16_t PlaylistSeparator = u'|';

/// Far more than arrive while one frame holds the document lock.
constexpr std::size_t MostWaitingInputs = 256;

} // namespace

Vector2i VideoPlayer::GetOutputSize() const {
    using enum OutputResolutions;
    static constexpr std::pair<OutputResolutions, Vector2i> Sizes[] = {
        {Size320x256, {320, 256}},   {Size320x240, {320, 240}},    {Size320x213, {320, 213}},
        {Size320x200, {320, 200}},   {Size320x180, {320, 180}},    {Size512x270, {512, 270}},
        {Size640x480, {640, 480}},   {Size1024x768, {1024, 768}},  {Size1600x1200, {1600, 1200}},
        {Size640x400, {640, 400}},   {Size1280x800, {1280, 800}},  {Size1920x1200, {1920, 1200}},
        {Size640x360, {640, 360}},   {Size1280x720, {1280, 720}},  {Size1920x1080, {1920, 1080}},
        {Size1024x540, {1024, 540}}, {Size2048x1080, {2048, 1080}}};
    for (const auto& [resolution, size] : Sizes) {
        if (resolution == OutputResolution.Get())
            return size;
    }
    return {};
}

String VideoPlayer::GetChannelName(std::uint16_t index) const {
    static constexpr const char* Names[ChannelCount] = {"Control", "Playlist Index"};
    return index < ChannelCount ? Names[index] : "";
}

String VideoPlayer::ResolveMediaPath(const Project* project, const String& path) {
    using namespace Core::IO;
    // The order is the priority, as the search stops at the first file that exists. The two
    // fallbacks keep only the file name, so folders in the stored path play no part in them.
    std::vector<String> candidates = {path};
    if (project && project->SourceFile)
        candidates.push_back(CombinePath(GetParentPath(project->SourceFile->Path()), GetFileName(path)));
    if (const Core::Process* process = Core::Process::GetCurrent())
        candidates.push_back(CombinePath(process->GetApplicationDirectory(), GetFileName(path)));
    const auto found = std::ranges::find_if(candidates, FileExists);
    return found != candidates.end() ? *found : String::Empty;
}

void VideoPlayer::SelectEntry(std::int32_t index) {
    const WriteGuard guard(GetDocument());
    // The index is stored even when there is no video to open it in; Attach then opens it.
    if (std::exchange(m_currentEntry, index) != index)
        OpenCurrentEntry();
}

void VideoPlayer::OpenCurrentEntry() {
    if (!m_video)
        return;
    const PlaylistEntry* entry = Playlist.GetAt(m_currentEntry);
    // When the index finds no entry, or the file is nowhere to be found, the video gets an empty
    // source instead of keeping the previous film.
    m_video->SetFileSource(entry ? ResolveMediaPath(GetProject(), entry->Path.Get()) : String::Empty);
}

void VideoPlayer::UpdateFromDmx() {
    if (!Patch.IsPatched())
        return;
    std::array<std::uint8_t, ChannelCount> levels{};
    Patch.ReadLevels(levels);
    // Levels 20 and 70 give 20 / 8 = 2, RestartAndPlay, and 70 / 32 = 2, the third entry. From
    // level 32 on the first quotient is 4 or more, and the minimum makes all of these None.
    const Input input{std::min(Controls(levels[0] / LevelsPerControl), Controls::None), levels[1] / LevelsPerEntry};
    {
        const std::scoped_lock lock(m_inputLock);
        // Remembers and compares in one step. An empty m_lastInput equals no input, so the first
        // one after ForgetLastInput is always queued.
        if (std::exchange(m_lastInput, input) == input)
            return;
        // A full queue gives up its newest input for this one, so the order holds and the last
        // state applied is still the latest.
        if (m_waitingInputs.size() == MostWaitingInputs)
            m_waitingInputs.pop_back();
        m_waitingInputs.push_back(input);
    }
    // Asked for outside the block because m_inputLock is a leaf, under which no other lock may be
    // taken.
    RequestLiveUpdate();
}

// Lets the next UpdateFromDmx queue the levels even if they are the same as before, which is
// needed when the patch or the playlist has changed around them.
void VideoPlayer::ForgetLastInput() {
    const std::scoped_lock lock(m_inputLock);
    m_lastInput.reset();
}

void VideoPlayer::ApplyLiveInput() {
    std::vector<Input> inputs;
    {
        const std::scoped_lock lock(m_inputLock);
        // Swapping keeps the lock short and leaves it free before SelectEntry takes the document's
        // write lock.
        inputs.swap(m_waitingInputs);
    }
    for (const Input& input : inputs) {
        const std::optional<Input> before = std::exchange(m_appliedInput, input);
        // Compares with the last applied input, not with the current entry. If DMX holds entry 1
        // and SelectEntry was called elsewhere with 3, a new control value leaves 3 playing until
        // the entry channel itself moves. With no current entry, a repeated input may still pick
        // one.
        const bool asksForEntry = !before || before->Entry != input.Entry || m_currentEntry == NoEntry;
        if (asksForEntry && Playlist.GetAt(input.Entry))
            SelectEntry(input.Entry);
        // The control comes after the entry, so that a restart or a pause in the same input acts
        // on the newly opened film.
        if (m_video && (!before || before->Control != input.Control))
            ApplyControl(input.Control);
    }
}

// The caller has checked m_video. The tests run in sequence, so PauseAndRewind pauses before it
// goes back and RestartAndPlay goes back before it resumes; None matches no test and leaves the
// playback as it is.
void VideoPlayer::ApplyControl(Controls control) {
    if (control == Controls::Pause || control == Controls::PauseAndRewind)
        m_video->Pause();
    if (control == Controls::RestartAndPlay || control == Controls::PauseAndRewind)
        m_video->Restart();
    if (control == Controls::Play || control == Controls::RestartAndPlay)
        m_video->Resume();
}

void VideoPlayer::Attach(DocumentNode* parent, bool fromUndo) {
    ProjectItem::Attach(parent, fromUndo);
    if (!m_video) {
        m_video = RealTime::Video::Create(GetIdentifier(), Name.Get(), GetOutputSize());
        // A player that comes back by undo has a new video, which knows nothing of what the old one was told.
        m_appliedInput.reset();
        if (m_currentEntry != NoEntry)
            OpenCurrentEntry();
    }
    UpdateUniverse(Patch.Universe.Get(), {.FromUndo = fromUndo});
    ForgetLastInput();
    // Levels that already stand in the universe announce no change, so they are read once here.
    UpdateFromDmx();
}

void VideoPlayer::Detach(bool fromUndo) {
    UpdateUniverse(nullptr, {.FromUndo = fromUndo});
    ProjectItem::Detach(fromUndo);
    m_video = nullptr;
    const std::scoped_lock lock(m_inputLock);
    // Inputs from before the detaching must not reach the video of a later Attach.
    m_waitingInputs.clear();
}

void VideoPlayer::NotifyChanged(PropertyId id, ChangeFlags flags) {
    if (IsAttached() && id == PatchId)
        UpdateUniverse(Patch.Universe.Get(), flags);
    // A playlist change counts too, because the entry that the levels ask for may only now exist.
    if (IsAttached() && (id == PatchId || id == PlaylistId)) {
        ForgetLastInput();
        UpdateFromDmx();
    }
    if (m_video && id == NameId)
        m_video->SetName(Name.Get());
    if (m_video && id == OutputResolutionId)
        m_video->SetOutputSize(GetOutputSize());
    ProjectItem::NotifyChanged(id, flags);
}

void VideoPlayer::OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    // Editing the path of the entry that is playing reopens it at once; the other entries are read
    // when they are selected.
    if (id == PlaylistEntry::PathId && &node == Playlist.GetAt(m_currentEntry))
        OpenCurrentEntry();
    ProjectItem::OnNodeChanged(node, id, flags);
}

void VideoPlayer::OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    ProjectItem::OnReferencedNodeChanged(node, id, flags);
    if (IsAttached() && Universe::IsLevelChange(id))
        UpdateFromDmx();
}

String VideoPlayer::GetPlaylistText() const {
    String text = String::Empty;
    for (const PlaylistEntry& entry : Playlist) {
        if (!text.IsEmpty())
            text += PlaylistSeparator;
        text += entry.Path.Get();
    }
    return text;
}

void VideoPlayer::AddPlaylistEntries(const String& text) {
    // Empty pieces add nothing, so "a||b" gives two entries and an empty text none.
    for (const auto piece : std::views::split(text.View(), PlaylistSeparator)) {
        if (!piece.empty())
            Playlist.AddWithoutUndo(
                std::make_unique<PlaylistEntry>(GetProject(), std::u16string_view(piece.begin(), piece.end())));
    }
}

std::unique_ptr<VideoPlayer> VideoPlayer::ReadBinary(StreamingContext& context, StreamReader& reader,
                                                     Project* project) {
    auto player = std::make_unique<VideoPlayer>(project);
    // Patch, name, resolution, playlist: the same order as in WriteBinary, since nothing in the
    // stream marks the fields.
    player->Patch.ReadBinary(context, reader);
    LoadAll(reader, player->Name, player->OutputResolution);
    player->AddPlaylistEntries(reader.ReadString());
    return UnlessFailed(std::move(player), context, reader);
}

void VideoPlayer::WriteBinary(StreamingContext& context, StreamWriter& writer) const {
    Patch.WriteBinary(context, writer);
    SaveAll(writer, Name, OutputResolution);
    writer.Write(GetPlaylistText());
}

std::unique_ptr<VideoPlayer> VideoPlayer::ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                        Project* project) {
    // Another element name is not treated as an error: the result is null and the context stays
    // untouched.
    if (element.Name() != "VideoPlayer")
        return nullptr;
    auto player = std::make_unique<VideoPlayer>(project);
    player->Patch.ReadDMXPatchKeys(context, element);
    player->Name.Load(context, element, "Name");
    player->OutputResolution.Load(context, element, "OutputResolution");
    player->AddPlaylistEntries(element.Find<String>(context, "Playlist").value_or(nullptr));
    return UnlessFailed(std::move(player), context);
}

BlockTree* VideoPlayer::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("VideoPlayer");
    Patch.WriteDMXPatchKeys(context, element);
    Name.Save(context, element, "Name");
    OutputResolution.Save(context, element, "OutputResolution");
    element.Put(context, "Playlist", GetPlaylistText());
    return UnlessFailed(element, context);
}

} // namespace Model::Base
