#pragma once

#include "Model/Base/Project/ProjectClasses.h"
#include "Model/Base/Project/ProjectItem.h"

namespace Model::Base {
class StoredFields;
}

namespace Model::Reports {

using Base::DocumentProperty;

class ReportPage;

/// The stored codes.
enum class ReportKinds : std::uint32_t { Equipment = 0, Fixtures = 1, FrameLists = 2, FixtureLocations = 3 };

/// Turns what the project holds into a printable HTML page. Its rows are not stored: they are made by `Update`, and by
/// every change of a setting while the report is attached.
class Report : public Base::ProjectItem {
public:
    static constexpr Base::NodeKind BaseKind = 0x300000;
    enum : Base::PropertyId { NameId = BaseKind + 1, GeneralTextId, LayersId };

    /// Announced when a setting has had the rows made anew.
    static constexpr Base::PropertyId ContentChangedId = 0x30F001;

    DocumentProperty<String> Name{*this, NameId};
    DocumentProperty<String> GeneralText{*this, GeneralTextId}; ///< A paragraph under the page's header.
    Base::DocumentNodeReferenceProperty<Base::FilterSet> Layers{*this, LayersId}; ///< None reports on all.

    /// Null for an unknown kind.
    static std::unique_ptr<Report> Create(ReportKinds kind, Base::Project* project);

    ReportKinds GetReportKind() const { return m_reportKind; }

    /// Without the rows.
    std::unique_ptr<Report> Clone(Base::Project* project, bool keepIdentifier) const;

    /// Needs the write lock.
    virtual void Update() = 0;

    /// The page, with the rows as they are. Needs the lock.
    String WriteHTML() const;

    virtual bool SupportsFileVersion(const StreamingContext&) const { return true; }

    /// An unknown kind is an error, and an unknown element is none.
    static std::unique_ptr<Report> ReadStream(Base::ProjectDeserializationContext& context, StreamReader& reader,
                                              Base::Project* project);
    static std::unique_ptr<Report> ReadBlockTree(Base::ProjectDeserializationContext& context, const BlockTree& element,
                                                 Base::Project* project);
    void WriteStream(Base::ProjectSerializationContext& context, StreamWriter& writer) const;

    /// Null on an error, and for a report that has no keyed form.
    BlockTree* WriteElement(Base::ProjectSerializationContext& context, BlockTree& parent) const;

    void NotifyChanged(Base::PropertyId id, Base::ChangeFlags flags) override;

protected:
    /// The node kind, and so the first property ids, that three of the reports share.
    static constexpr Base::NodeKind SharedKind = 0x310000;

    Report(ReportKinds reportKind, Base::Project* project, Base::NodeKind nodeKind)
        : ProjectItem(project, nodeKind), m_reportKind(reportKind) {}

    /// Names what the class itself stores, in the order of the stream.
    virtual void ListFields(Base::StoredFields&) {}
    virtual void WriteTables(ReportPage& page) const = 0;

    /// Whether the object's layer and the report's layer set let it in.
    bool Covers(const Base::Object& object) const;

private:
    Base::StoredFields GetFields() const;

    const ReportKinds m_reportKind;
};

} // namespace Model::Reports
