#include "Model/Plots/Plot.h"

#include "Model/Base/Project/StoredFields.h"
#include "Model/Plots/Items/PlotItem.h"

namespace Model::Plots {
namespace {

constexpr FileVersion FirstWithPlotIdentifier = 240000007;

/// Files spell it so.
constexpr const char* BottomRightMarginKey = "TottomRightMarginSize";

void ReadPrinterBlock(StreamReader& reader, Buffer& block) {
    const std::vector<std::uint8_t> bytes = reader.ReadBlock();
    block.Append(bytes.data(), bytes.size());
}

} // namespace

std::uint32_t Plot::GetHighestZOrder() const {
    std::uint32_t highest = 0;
    for (const PlotItem& item : Items)
        highest = std::max(highest, static_cast<std::uint32_t>(item.ZOrder.Get()));
    return highest;
}

std::unique_ptr<Plot> Plot::ReadStream(Base::ProjectDeserializationContext& context, StreamReader& reader,
                                       Base::Project* project) {
    auto plot = std::make_unique<Plot>(project);
    if (context.Version() >= FirstWithPlotIdentifier)
        plot->SetIdentifier(reader.ReadUuid());
    plot->Name.Load(reader);
    ReadPrinterBlock(reader, plot->PrinterPageSettings.Win32Data);
    ReadPrinterBlock(reader, plot->PrinterPageSettings.MacData);
    plot->PrinterPageSettings.ApplyWin32Data();
    LoadAll(reader, plot->PaperSize, plot->TopLeftMarginSize, plot->BottomRightMarginSize);
    for (std::uint32_t left = reader.ReadUInt32(); left > 0 && !context.Failed(reader); --left) {
        if (auto item = PlotItem::ReadStream(context, reader, *plot))
            plot->Items.AddWithoutUndo(std::move(item));
    }
    return Base::UnlessFailed(std::move(plot), context, reader);
}

void Plot::WriteStream(Base::ProjectSerializationContext& context, StreamWriter& writer) const {
    if (context.Version() >= FirstWithPlotIdentifier)
        writer.Write(GetIdentifier());
    Name.Save(writer);
    writer.WriteBlock(PrinterPageSettings.SerializeSetup().Bytes());
    writer.WriteBlock(PrinterPageSettings.MacData.Bytes());
    SaveAll(writer, PaperSize, TopLeftMarginSize, BottomRightMarginSize);
    writer.WriteCount(Items.GetCount());
    for (const PlotItem& item : Items)
        item.WriteStream(context, writer);
}

std::unique_ptr<Plot> Plot::ReadBlockTree(Base::ProjectDeserializationContext& context, const BlockTree& element,
                                          Base::Project* project) {
    if (element.Name() != "Plot")
        return nullptr;
    auto plot = std::make_unique<Plot>(project);
    plot->Name.Load(context, element, "Name");
    element.Get(context, "PrinterPageSettings", plot->PrinterPageSettings);
    plot->PaperSize.Load(context, element, "PaperSize");
    plot->TopLeftMarginSize.Load(context, element, "TopLeftMarginSize");
    plot->BottomRightMarginSize.Load(context, element, BottomRightMarginKey);
    for (const BlockTree& child : element.Children()) {
        if (auto item = PlotItem::ReadBlockTree(context, child, *plot))
            plot->Items.AddWithoutUndo(std::move(item));
    }
    return Base::UnlessFailed(std::move(plot), context);
}

BlockTree* Plot::WriteBlockTree(Base::ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("Plot");
    Name.Save(context, element, "Name");
    element.Put(context, "PrinterPageSettings", PrinterPageSettings);
    PaperSize.Save(context, element, "PaperSize");
    TopLeftMarginSize.Save(context, element, "TopLeftMarginSize");
    BottomRightMarginSize.Save(context, element, BottomRightMarginKey);
    for (const PlotItem& item : Items)
        item.WriteBlockTree(context, element);
    return Base::UnlessFailed(element, context);
}

} // namespace Model::Plots
