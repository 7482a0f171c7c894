/*
 * Builds one HTML page by appending pieces to a single buffer, `m_html`, so the order of the calls
 * is the order on the page. `WritePageHead` comes first and leaves the body open for header,
 * paragraphs and tables; `WritePageTail` closes it, and `GetPageText` then hands out the result.
 * Nothing checks this order or that a table was ended. Visible texts go through `WriteText`, which
 * escapes them, while attribute values and the stylesheet are appended as they stand.
 */
#include "Model/Reports/ReportPage.h"

#include "Core/BuiltInFiles.h"
#include "Core/Imaging/Image.h"

#include <algorithm>

namespace Model::Reports {
namespace {

/// UTF-16LE after a byte order mark, else one character a byte.
String DecodeStylesheet(std::span<const std::uint8_t> data) {
    // Data of two bytes or fewer is never taken for UTF-16, which also keeps `first(2)` within the
    // data.
    constexpr std::uint8_t ByteOrderMark[] = {0xFF, 0xFE};
    if (data.size() <= 2 || !std::ranges::equal(data.first(2), ByteOrderMark))
        return String(data.data(), static_cast<int>(data.size()));
    // The six bytes FF FE 61 00 62 00 give (6 - 2) / 2 = 2 units, 0x0061 and 0x0062, which is
    // "ab". An odd last byte is dropped by the division.
    std::u16string units((data.size() - 2) / 2, u'\0');
    for (std::size_t index = 0; index < units.size(); ++index)
        units[index] = static_cast<char16_t>(data[2 + 2 * index] | data[3 + 2 * index] << 8);
    return String::FromUtf16(units);
}

} // namespace

void ReportPage::WritePageHead(const String& title) {
    m_html.AppendMarkup(
        "<html>\r\n\t<head>\r\n\t<meta http-equiv=\"X-UA-Compatible\" content=\"IE=11\" />\r\n\t\t<title>");
    WriteText(title);
    m_html.AppendMarkup("</title>\r\n");
    WriteStylesheet();
    m_html.AppendMarkup("\t</head>\r\n\t<body>\r\n");
}

// Without the file, or with an empty one, the page has no style element at all and is still
// complete.
void ReportPage::WriteStylesheet() {
    const Core::EmbeddedFile* file = Core::BuiltInFiles::Find("Texts/ReportStylesheet.css");
    const String stylesheet = file ? DecodeStylesheet(file->Data) : String();
    if (stylesheet.IsEmpty())
        return;
    // The comment marks hide the rules from browsers that don't know the element; CSS itself skips
    // them.
    m_html.AppendMarkup("\t\t<style type=\"text/css\"><!--\r\n");
    // Escaping would spoil selectors and quoted strings in the rules.
    m_html.Append(stylesheet, false);
    m_html.AppendMarkup("\t\t--></style>\r\n");
}

void ReportPage::WriteProjectHeader(const Image* logo, const String& firstLine, const String& secondLine) {
    m_html.AppendMarkup("\t\t<table border=\"0\" style=\"width: 95%\">\r\n\t\t\t<tr>\r\n");
    // The logo's cell spans both rows, so the second row writes just its text cell. Without a logo
    // the table has a single column.
    if (logo)
        WriteLogo(*logo);
    m_html.AppendMarkup("\t\t\t\t\t<td style=\"font-size: 14pt; border-bottom: 1pt solid black; vertical-align: "
                        "bottom; padding-top: 10pt\">");
    WriteText(firstLine);
    m_html.AppendMarkup("</td>\r\n\t\t\t\t</tr>\r\n\t\t\t\t<tr>\r\n\t\t\t\t\t<td style=\"font-size: 9pt\">");
    WriteText(secondLine);
    m_html.AppendMarkup("</td>\r\n\t\t\t\t</tr>\r\n\t\t\t</table>\r\n");
}

void ReportPage::WriteLogo(const Image& logo) {
    std::vector<std::uint8_t> png;
    logo.EncodePng(png);
    m_html.AppendMarkup("\t\t\t\t<td rowspan=\"2\" style=\"width: 46pt\">\r\n\t\t\t\t\t<img");
    // The picture is embedded in the page, which therefore needs no image file beside it. Base64
    // contains no quotation marks, so it can't end the attribute early.
    WriteAttribute("src", "data:image/png;base64," + String::Base64Encode(png));
    m_html.AppendMarkup(" style=\"width: 40pt\" />\r\n\t\t\t\t</td>\r\n");
}

void ReportPage::WriteParagraph(const String& text) {
    m_html.AppendMarkup("\t\t<p>");
    WriteText(text);
    m_html.AppendMarkup("</p>\r\n");
}

void ReportPage::BeginTable(std::size_t rowCount, const String& heading, int headingSpan) {
    constexpr std::size_t LargeTableRows = 11;
    m_html.AppendMarkup("\t\t<table");
    // The heading is not added to the count: 10 rows give no class, 11 give "large". The null
    // leaves the attribute out.
    WriteAttribute("class", rowCount >= LargeTableRows ? "large" : nullptr);
    m_html.AppendMarkup(">\r\n");
    WriteRow("heading", {{.Text = heading, .Span = headingSpan}});
}

void ReportPage::EndTable() {
    m_html.AppendMarkup("\t\t</table>\r\n");
}

void ReportPage::WriteRow(const char* rowClass, std::span<const Cell> cells) {
    BeginRow(rowClass);
    for (const Cell& cell : cells)
        WriteCell(cell);
    EndRow();
}

void ReportPage::BeginRow(const char* rowClass) {
    m_html.AppendMarkup("\t\t\t<tr");
    WriteAttribute("class", rowClass);
    m_html.AppendMarkup(">\r\n");
}

void ReportPage::WriteCell(const Cell& cell) {
    m_html.AppendMarkup("\t\t\t\t<td");
    WriteAttribute("class", cell.Class);
    if (cell.Span != 0)
        WriteAttribute("colspan", String::FromInt(cell.Span));
    if (cell.Alignment != CellAlignment::Default)
        WriteAttribute("align", cell.Alignment == CellAlignment::Center ? "center" : "right");
    m_html.AppendMarkup(">");
    WriteText(cell.Text);
    m_html.AppendMarkup("</td>\r\n");
}

void ReportPage::EndRow() {
    m_html.AppendMarkup("\t\t\t</tr>\r\n");
}

// A null value omits the attribute, but an empty one is still written, as an empty pair of
// quotation marks. The value must not contain a quotation mark itself, since it isn't escaped
// here.
void ReportPage::WriteAttribute(const char* name, const String& value) {
    if (value.IsNotNull())
        m_html.Append(Format(" {0}=\"{1}\"", name, value), false);
}

void ReportPage::WritePageTail() {
    m_html.AppendMarkup("\t</body>\r\n</html>");
}

String ReportPage::GetPageText() const {
    return String(m_html.Bytes().data(), static_cast<int>(m_html.Bytes().size()));
}

} // namespace Model::Reports
