/*
 * Holds what the kinds of report have in common: creation by kind, copying, the choice of objects,
 * the page around the tables, and storage as a stream or a block tree. A kind supplies its own
 * fields, its update and its tables. Copying, loading and saving all go through GetFields, so a
 * setting has to be listed just once to take part in them. A change to a setting of an attached
 * report gathers its content again.
 */
#include "Model/Reports/Report.h"

#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/StoredFields.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Objects/Object.h"
#include "Model/Reports/Equipment.h"
#include "Model/Reports/FixtureLocations.h"
#include "Model/Reports/Fixtures.h"
#include "Model/Reports/FrameLists.h"
#include "Model/Reports/ReportPage.h"

namespace Model::Reports {
namespace {

constexpr FileVersion FirstWithReportIdentifier = 2019001000;

/// In the order of `ReportKinds`, for those that have a keyed form.
constexpr const char* ReportElementNames[] = {"EquipmentReport", "FixturesReport", "FrameListsReport"};

} // namespace

// Gives null for an unknown kind, which ReadStream depends on because its kind comes from the
// file.
std::unique_ptr<Report> Report::Create(ReportKinds kind, Base::Project* project) {
    switch (kind) {
    case ReportKinds::Equipment: return std::make_unique<Equipment>(project);
    case ReportKinds::Fixtures: return std::make_unique<Fixtures>(project);
    case ReportKinds::FrameLists: return std::make_unique<FrameLists>(project);
    case ReportKinds::FixtureLocations: return std::make_unique<FixtureLocations>(project);
    }
    return nullptr;
}

// Copies the settings but not the gathered rows, which the clone gets from an update of its own.
std::unique_ptr<Report> Report::Clone(Base::Project* project, bool keepIdentifier) const {
    auto clone = Create(m_reportKind, project);
    if (keepIdentifier)
        clone->SetIdentifier(GetIdentifier());
    clone->GetFields().CopyParametersFrom(GetFields());
    return clone;
}

// An object has to pass both tests. One without a layer passes the first, and a report without a
// filter set lets everything through the second.
bool Report::Covers(const Base::Object& object) const {
    return (!object.Layer || object.Layer->IncludeInReports.Get()) && (!Layers || object.IsIncludedBy(*Layers));
}

// Writes what the last update gathered and does not start one itself.
String Report::WriteHTML() const {
    const Base::Project& project = *GetProject();
    const Ref<Base::ImageStoredImage>& logo = project.DrawingLogo.Get();
    ReportPage page;
    page.WritePageHead(Name.Get());
    page.WriteProjectHeader(logo ? logo->GetImage().Get() : nullptr, project.ProjectName.Get() + " " + Name.Get(),
                            project.ProjectDate.Get() + " " + project.ProjectLocation.Get());
    page.WriteParagraph(GeneralText.Get());
    WriteTables(page);
    page.WritePageTail();
    return page.GetPageText();
}

void Report::NotifyChanged(Base::PropertyId id, Base::ChangeFlags flags) {
    // Settings are the shared properties from the name to the layers and those of the kind itself.
    // For the kind 0x320000 the latter run from 0x320001 to 0x3200FF.
    const bool isSetting = (id >= NameId && id <= LayersId) || (id > GetNodeKind() && id < GetNodeKind() + 0x100);
    const bool updates = IsAttached() && isSetting;
    // Updates before the notification goes out, so that whoever receives it finds the new content.
    if (updates)
        Update();
    ProjectItem::NotifyChanged(id, flags);
    // This comes back into the same method, so ContentChangedId has to lie outside both ranges
    // above or the calls would not end.
    if (updates)
        NotifyChanged(ContentChangedId, flags);
}

Base::StoredFields Report::GetFields() const {
    // One list serves the readers and the writers, and the writers change nothing through it.
    auto& report = const_cast<Report&>(*this);
    Base::StoredFields fields;
    fields.Add("Name", report.Name);
    fields.Add("GeneralText", report.GeneralText);
    fields.AddReference("Layers", report.Layers, GetProject()->FilterSets);
    // The fields of the kind follow the three shared ones, and a stream holds them in that order.
    report.ListFields(fields);
    return fields;
}

std::unique_ptr<Report> Report::ReadStream(Base::ProjectDeserializationContext& context, StreamReader& reader,
                                           Base::Project* project) {
    auto report = Create(reader.Read<ReportKinds>(), project);
    if (!report) {
        context.SetError();
        return nullptr;
    }
    // Older streams have no identifier, so the report keeps the one it was created with.
    if (context.Version() >= FirstWithReportIdentifier)
        report->SetIdentifier(reader.ReadUuid());
    report->GetFields().Load(context, reader);
    return Base::UnlessFailed(std::move(report), context, reader);
}

// Has to write the kind, the identifier and the fields in the order in which ReadStream takes
// them. An unsupported version gets nothing at all, not even the kind.
void Report::WriteStream(Base::ProjectSerializationContext& context, StreamWriter& writer) const {
    if (!SupportsFileVersion(context))
        return;
    writer.Write(m_reportKind);
    if (context.Version() >= FirstWithReportIdentifier)
        writer.Write(GetIdentifier());
    GetFields().Save(context, writer);
}

std::unique_ptr<Report> Report::ReadBlockTree(Base::ProjectDeserializationContext& context, const BlockTree& element,
                                              Base::Project* project) {
    // The position of the name is the number of the kind: "FixturesReport" is at 1. An unknown
    // name gives null without setting an error, unlike an unknown kind in a stream.
    const auto name =
        std::ranges::find_if(ReportElementNames, [&](const char* known) { return element.Name() == known; });
    if (name == std::end(ReportElementNames))
        return nullptr;
    auto report = Create(static_cast<ReportKinds>(name - ReportElementNames), project);
    report->GetFields().Load(context, element);
    return Base::UnlessFailed(std::move(report), context);
}

BlockTree* Report::WriteElement(Base::ProjectSerializationContext& context, BlockTree& parent) const {
    const auto kind = static_cast<std::size_t>(m_reportKind);
    // Kinds beyond the table, such as FixtureLocations, have no element name and are left out.
    if (kind >= std::size(ReportElementNames))
        return nullptr;
    BlockTree& element = parent.AddChild(ReportElementNames[kind]);
    GetFields().Save(context, element);
    return Base::UnlessFailed(element, context);
}

} // namespace Model::Reports
