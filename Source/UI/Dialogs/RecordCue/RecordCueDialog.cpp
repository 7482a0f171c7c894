#include "UI/Dialogs/RecordCue/RecordCueDialog.h"

#include "Communication/Base/Manager.h"
#include "Core/Windows/Controls/TextWindow.h"
#include "Core/Windows/Properties/AlternativesProperty.h"
#include "Core/Windows/Properties/StringProperty.h"
#include "Services/Translator.h"

#include <ranges>

namespace UI::Dialogs {

using namespace Core::Windows;
using Communication::Base::CueRecorder;

namespace {

std::vector<String> SplitCueChoices(const String& text) {
    std::vector<String> choices;
    const std::string utf8 = text.ToUtf8();
    for (const auto choice : std::views::split(utf8, '\t')) {
        if (!choice.empty())
            choices.push_back(String::FromUtf8(std::string_view(choice.begin(), choice.end())));
    }
    return choices;
}

} // namespace

bool RecordCueDialog::Show(WindowHandle owner, Communication::Base::Manager& manager, const Entry& entry) {
    return ShowModal(std::make_unique<RecordCueDialog>(manager, entry), owner,
                     Format(Translate("RecordCueDialog", "Title"), entry.Name), WindowFlags::CenterOnCursor, 290, 280);
}

bool RecordCueDialog::OnCreate(WindowEvent&) {
    if (auto* const list = Controls::PropertyList::Create(*this, this)) {
        list->AddHeading(Translate("RecordCueDialog", "Options"));
        for (const auto& option : m_entry.Options)
            AddOption(*list, option);
        m_layout.AddWindow(*list, {}, {1, 3});
        list->SetFocus();
    }
    m_description = Controls::TextWindow::Create(*this, nullptr, {.Border = true, .ReadOnly = true});
    if (m_description) {
        if (!m_entry.Options.empty())
            m_description->SetText(m_entry.Options.front().Description);
        m_layout.AddWindow(*m_description, {}, {1, 1});
    }
    AddButtonRow({{Translate("Common", "Record"), OkCommand}, {Translate("Common", "Cancel"), CancelCommand}});
    return true;
}

void RecordCueDialog::AddOption(Controls::PropertyList& list, const CueRecorder::RecordingOption& option) {
    if (option.Choices.IsEmpty()) {
        auto row = std::make_unique<Core::Types::StringProperty>(option.Key, String::Empty);
        m_rows.push_back({option, row.get(), [&text = *row] { return text.GetValue(); }});
        list.AddProperty(std::move(row));
        return;
    }

    auto row = std::make_unique<Core::Types::AlternativesProperty>(option.Key, 0);
    std::int32_t position = 0;
    for (const String& choice : SplitCueChoices(option.Choices))
        row->AddAlternative(choice, position++);
    m_rows.push_back({option, row.get(), [&choices = *row] {
                          return choices.GetAlternatives().empty() ? String::Empty : choices.FindSelectedText();
                      }});
    list.AddProperty(std::move(row));
}

void RecordCueDialog::OnSelectionChanged(Controls::PropertyList&, Core::Types::Property* property) {
    const auto row = std::ranges::find(m_rows, property, &Row::Property);
    if (m_description)
        m_description->SetText(row != m_rows.end() ? row->Option.Description : String::Empty);
}

void RecordCueDialog::OnCommand(WindowEvent&, WindowHandle, int, int command) {
    if (command == OkCommand) {
        std::vector<CueRecorder::RecordingValue> values;
        for (const Row& row : m_rows)
            values.push_back({row.Option.Key, row.GetAnswer()});
        m_manager.RecordCue(m_entry.Id, values);
    }
    if (command == OkCommand || command == CancelCommand)
        EndModal();
}

} // namespace UI::Dialogs
