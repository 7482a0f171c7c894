/*
 * Builds and shows a modal window with a logo, a page of product and graphics details, and a
 * closing button. The page is put together from a built-in template before the dialog is
 * constructed, and is handed to the browser control when the window is created. A missing image,
 * template or browser leaves its part blank or absent while the rest of the dialog is still set
 * up.
 */
#include "UI/Dialogs/About/AboutDialog.h"

#include "Core/BuiltInFiles.h"
#include "Core/IO/HTMLBuffer.h"
#include "Core/Imaging/Image.h"
#include "Core/Windows/Controls/ImageBox.h"
#include "Core/Windows/Controls/WebBrowser.h"
#include "Services/Translator.h"

namespace UI::Dialogs {

using namespace Core::Windows;

namespace {

constexpr const char* ProductTitle = "Lumaret 2019 Scenovant";
constexpr const char* ProductVersion = "2019.2.9";

/// UTF-16 after its byte-order mark, and otherwise one character a byte.
String DecodePage(const Core::EmbeddedFile& file) {
    // The mark tested is the little-endian one, FF FE. Fewer than three bytes cannot hold it and
    // any text.
    if (file.Data.size() < 3 || !file.Text().starts_with("\xFF\xFE"))
        return String::FromLatin1(file.Text());
    std::u16string units;
    // Starts after the mark and joins two bytes, low one first: 41 00 becomes 0x0041, the letter
    // A. An odd byte at the end is ignored.
    for (std::size_t at = 2; at + 1 < file.Data.size(); at += 2)
        units += static_cast<char16_t>(file.Data[at] | file.Data[at + 1] << 8);
    return String::FromUtf16(units);
}

// The names reported by the adapter go through here before they enter the page. The line breaks in
// DescribeGraphics are markup themselves and must stay outside it.
String AsMarkup(const String& text) {
    Core::IO::HTMLBuffer buffer;
    buffer.Append(text, true);
    return String::FromUtf8(buffer.Text());
}

String DescribeGraphics(const GxAdapterDescription& adapter) {
    if (!adapter.HasDriverInformation)
        return Format("Running on {0}", AsMarkup(adapter.Name));
    return Format("Running on {0}<br />Driver version: {1}<br />Driver date: {2}", AsMarkup(adapter.Name),
                  AsMarkup(adapter.DriverVersion), adapter.GetDriverDateText());
}

} // namespace

bool AboutDialog::Show(WindowHandle owner, const GxAdapter& adapter) {
    constexpr Vector2i Size{550, 340};
    return ShowModal(std::make_unique<AboutDialog>(BuildPage(adapter.Describe())), owner, Translate("About", "About"),
                     WindowFlags::CenterOnOwner, Size.x, Size.y);
}

String AboutDialog::BuildPage(const GxAdapterDescription& adapter) {
    const Core::EmbeddedFile* const file = Core::BuiltInFiles::Find("Texts/About.html");
    if (!file)
        return "";
    // The template refers to these by position, counted from 0. The two empty strings keep places
    // 4 and 5, so the graphics text stays at 6; removing one would shift it.
    return Format(DecodePage(*file), "white", "black", ProductTitle, ProductVersion, "", "", DescribeGraphics(adapter));
}

bool AboutDialog::OnCreate(WindowEvent&) {
    constexpr int LogoGap = 20;
    BoxLayout& row = m_layout.AddBoxLayout(Orientation::Horizontal);
    row.SetSpacing(LogoGap);
    AddLogo(row);
    AddPage(row);
    AddButtonRow({{Translate("Common", "Close"), OkCommand}});
    // Unlike the other dialogs, it may be made as small as the user likes.
    SetMinimumSizeFunction({});
    return true;
}

void AboutDialog::AddLogo(BoxLayout& row) {
    BoxLayout& column = row.AddBoxLayout(Orientation::Vertical);
    // The column takes no share of spare room. The stretching spacer below the logo absorbs
    // leftover height, and the page beside it takes the width.
    column.SetStretch({0, 0});
    const Core::EmbeddedFile* const file = Core::BuiltInFiles::Find("Images/Lumaret.png");
    // A missing file and an image that cannot be read both give null, and the column then holds
    // only the spacer.
    if (const Ref<Image> logo = file ? Image::FromMemory(file->Data, true) : nullptr) {
        // The logo is laid out at half its pixel size, so 301 by 200 pixels become 150 by 100,
        // with the odd pixel dropped.
        if (const auto* const box = Controls::ImageBox::Create(*this, nullptr, logo))
            column.AddWindow(*box, {logo->Width() / 2, logo->Height() / 2});
    }
    column.AddSpacer({0, 0}, {1, 1});
}

void AboutDialog::AddPage(BoxLayout& row) {
    // Without a browser control the method adds nothing, and OnCreate still goes on to add the
    // button.
    auto* const browser = Controls::WebBrowser::Create(*this);
    if (!browser)
        return;
    browser->ShowHTML(m_page);
    browser->SetFocus();
    row.AddWindow(*browser, {0, 0}, {1, 1});
}

// The Close button sends OkCommand, which ends the modal loop. Other commands are ignored.
void AboutDialog::OnCommand(WindowEvent&, WindowHandle, int, int command) {
    if (command == OkCommand)
        EndModal();
}

} // namespace UI::Dialogs
