#pragma once

#include "Core/IO/HTMLBuffer.h"
#include "Core/Vocabulary.h"

#include <initializer_list>
#include <span>

namespace Model::Reports {

enum class CellAlignment { Default, Center, Right };

struct Cell {
    String Text{};
    CellAlignment Alignment = CellAlignment::Default;
    const char* Class = nullptr;
    int Span = 0; ///< Of columns; 0 is none.
};

/// Writes a report as one HTML page. Every text is escaped, and none goes into an attribute.
class ReportPage {
public:
    /// With the built-in stylesheet.
    void WritePageHead(const String& title);

    /// `logo` may be null.
    void WriteProjectHeader(const Image* logo, const String& firstLine, const String& secondLine);
    void WriteParagraph(const String& text);

    /// A table of many rows may break across printed pages. Its first row is the heading.
    void BeginTable(std::size_t rowCount, const String& heading, int headingSpan);
    void EndTable();

    /// `rowClass` may be null.
    void WriteRow(const char* rowClass, std::span<const Cell> cells);
    void WriteRow(const char* rowClass, std::initializer_list<Cell> cells) { WriteRow(rowClass, std::span(cells)); }

    void WritePageTail();
    String GetPageText() const;

private:
    void WriteStylesheet();
    void WriteLogo(const Image& logo);
    void BeginRow(const char* rowClass);
    void WriteCell(const Cell& cell);
    void EndRow();
    void WriteAttribute(const char* name, const String& value);
    void WriteText(const String& text) { m_html.Append(text, true); }

    Core::IO::HTMLBuffer m_html;
};

} // namespace Model::Reports
