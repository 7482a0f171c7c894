#pragma once

#include "Model/Base/Fixtures/Filter.h"
#include "Model/Base/Fixtures/Gobo.h"

namespace Model::Base {

class ProjectVisitor;

/// The filters and gobos in a wheel or in a fixture's slots, in order. The copies of a list share its identifier, and a
/// change of the name or the frames of one reaches all in the project and gives them a new identifier.
class FrameList final : public ProjectItem {
public:
    /// Holds a filter or a gobo, or is open.
    class Frame final : public ProjectItem {
    public:
        static constexpr NodeKind Kind = 0xF0000;
        static constexpr PropertyId FilterId = 0xF0001;
        static constexpr PropertyId GoboId = 0xF0002;

        explicit Frame(Project* project, std::unique_ptr<Base::Filter> filter = nullptr,
                       std::unique_ptr<Base::Gobo> gobo = nullptr)
            : ProjectItem(project, Kind),
              Filter(*this, FilterId, std::move(filter)),
              Gobo(*this, GoboId, std::move(gobo)) {}

        DocumentNodeProperty<Base::Filter> Filter;
        DocumentNodeProperty<Base::Gobo> Gobo;

        /// Filters are compared by their contents, and gobos by their identifiers.
        bool Equals(const Frame& other) const;

        std::unique_ptr<Frame> Clone(Project* project) const;
    };

    static constexpr NodeKind Kind = 0xE0000;
    static constexpr PropertyId MakeId = 0xE0001;
    static constexpr PropertyId NameId = 0xE0002;
    static constexpr PropertyId FramesId = 0xE0003;

    /// The changes of a fixture's own slot frames reach no other list.
    explicit FrameList(Project* project, bool isSlotFrames = false)
        : ProjectItem(project, Kind), m_isSlotFrames(isSlotFrames) {}

    DocumentProperty<String> Make{*this, MakeId};
    DocumentProperty<String> Name{*this, NameId};
    DocumentNodeList<Frame> Frames{*this, FramesId};

    // Of the library's list that this one derives from. They outlast every edit.
    Uuid OriginalIdentifier = GetIdentifier();
    std::uint32_t OriginalFrameCount = 0;

    bool IsSlotFrames() const { return m_isSlotFrames; }
    bool HasGobo() const;

    /// What comes through all of the filters from a source of that many kelvin, in ACEScg.
    Vector3f GetTransmittedColor(float sourceTemperature) const;

    /// The short names with commas between them. Null when there are none.
    String GetFramesText(bool includeFilters, bool includeGobos) const;

    /// The copy keeps the identifier, and lacks the frames whose contents are not to be kept.
    std::unique_ptr<FrameList> Clone(Project* project, bool keepFilters = true, bool keepGobos = true) const;

    /// Has the visitor visit the list, and then its filters and gobos.
    void Accept(ProjectVisitor& visitor);

    void NotifyChanged(PropertyId id, ChangeFlags flags) override;
    void OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;

    static std::unique_ptr<FrameList> ReadStream(StreamingContext& context, StreamReader& reader, Project* project,
                                                 bool isSlotFrames = false);
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const;

    /// Null without an error for an element of another class.
    static std::unique_ptr<FrameList> ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                    Project* project, bool isSlotFrames = false);
    BlockTree* WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const;

private:
    bool Propagates(ChangeFlags flags) const;
    void MatchFrameCount(const FrameList& source);
    void CopyFrameContent(std::size_t index, const Frame& source, PropertyId id);

    const bool m_isSlotFrames;
    bool m_isSynchronizing = false; ///< Set while the list takes over the change of another copy.
};

} // namespace Model::Base
