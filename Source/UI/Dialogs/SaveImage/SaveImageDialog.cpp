#include "UI/Dialogs/SaveImage/SaveImageDialog.h"

#include "Core/IO/FileDraft.h"
#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Core/Log.h"
#include "Core/Windows/BusyWork.h"
#include "Core/Windows/Controls/CheckBox.h"
#include "Core/Windows/Controls/ComboBox.h"
#include "Core/Windows/Controls/EditBox.h"
#include "Core/Windows/Controls/Static.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"
#include "Platform/Desktop/WaitCursor.h"
#include "Services/Translator.h"

#include <algorithm>
#include <array>

namespace UI::Dialogs {

using namespace Core::Windows;
using Support::RenderProducer;

namespace {

constexpr const char* LastResolutionSetting = "SaveImageDialogLastResolution";
constexpr Core::IO::FileVersion FirstWithSaveImageOptions = 230000005;

/// The render producer's presets that are offered, in list order from `SmallestOfferedPreset` on.
constexpr int SmallestOfferedPreset = 2;
constexpr std::array<const char*, 4> OfferedResolutions{"1280 x 720", "1920 x 1080", "2560 x 1440", "3840 x 2160"};
constexpr int LargestOfferedPreset = SmallestOfferedPreset + static_cast<int>(OfferedResolutions.size()) - 1;

constexpr int MaximizeCommand = 101;
constexpr int MinimizeCommand = 102;

} // namespace

auto SaveImageDialog::Choice::Load(const Model::Base::Project& project) -> Choice {
    const auto bytes = project.UISettings.GetValue(LastResolutionSetting);
    if (!bytes)
        return {};

    Choice choice;
    Vector2i size;
    std::uint8_t reserved = 0;
    Core::IO::MemoryStreamReader reader(*bytes);
    reader.ReadFields(size.x, size.y, reserved);
    if (project.SourceVersion >= FirstWithSaveImageOptions)
        reader.ReadFields(choice.Options.MaximizeSettings, choice.Options.MinimizeMemory);
    if (reader.HasError())
        return {};

    for (int preset = SmallestOfferedPreset; preset <= LargestOfferedPreset; ++preset) {
        if (RenderProducer::GetResolutionPreset(preset) == size)
            choice.Preset = preset;
    }
    return choice;
}

void SaveImageDialog::Choice::Store(Model::Base::Project& project) const {
    const Vector2i size = RenderProducer::GetResolutionPreset(Preset);
    Core::IO::Buffer buffer;
    Core::IO::MemoryStreamWriter writer(buffer);
    writer.WriteFields(size.x, size.y, std::uint8_t{0}, Options.MaximizeSettings, Options.MinimizeMemory);
    project.UISettings.SetValue(LastResolutionSetting, buffer.Bytes());
}

bool SaveImageDialog::Show(WindowHandle owner, Model::Base::SimulatorView& view, const Gx::ViewportRenderer& source,
                           const String& path) {
    return ShowModal(std::make_unique<SaveImageDialog>(view, source, path), owner,
                     Translate("SaveImageDialog", "Title"), WindowFlags::CenterOnCursor, 300, 200);
}

bool SaveImageDialog::OnCreate(WindowEvent&) {
    using Controls::EditBox;
    const Choice last = Choice::Load(*m_view.GetProject());

    BoxLayout& column = m_layout.AddBoxLayout(Orientation::Vertical);
    column.SetSpacing(0);
    AddLabel(column, Translate("SaveImageDialog", "FileName"));
    if (auto* const box = EditBox::Create(*this, nullptr, false, {.Border = true, .ReadOnly = true})) {
        box->SetText(m_path);
        column.AddWindow(*box, EditBox::GetMinimumSize(), {1, 0});
    }
    column.AddSpacer({0, 7});
    AddLabel(column, Translate("SaveImageDialog", "Resolution"));
    AddResolutions(column, last.Preset);
    m_maximize = AddSwitch(column, Translate("SaveImageDialog", "MaximizeRenderingSettings"), MaximizeCommand,
                           last.Options.MaximizeSettings);
    m_minimize = AddSwitch(column, Translate("SaveImageDialog", "MinimizeMemoryUsage"), MinimizeCommand,
                           last.Options.MinimizeMemory);
    column.AddSpacer({0, 7});
    // It is as wide as the longer of its texts.
    if ((m_progress = Controls::Static::Create(*this, Translate("SaveImageDialog", "Writing")))) {
        const Vector2i writing = m_progress->GetPreferredSize();
        m_progress->SetText(Translate("SaveImageDialog", "Progress").SubstituteInt(100));
        const Vector2i rendering = m_progress->GetPreferredSize();
        column.AddWindow(*m_progress, {std::max(writing.x, rendering.x), std::max(writing.y, rendering.y)}, {1, 0});
        m_progress->SetText({});
    }

    m_save = AddButtonRow(
                 {{Translate("SaveImageDialog", "Save"), OkCommand}, {Translate("Common", "Cancel"), CancelCommand}})
                 .front();
    return true;
}

void SaveImageDialog::AddLabel(BoxLayout& column, const String& text) {
    if (const auto* const label = Controls::Static::Create(*this, text))
        column.AddWindow(*label, label->GetPreferredSize(), {1, 0});
    column.AddSpacer({0, 2});
}

void SaveImageDialog::AddResolutions(BoxLayout& column, int preset) {
    m_resolution = Controls::ComboBox::Create(*this, nullptr);
    if (!m_resolution)
        return;

    for (const char* const text : OfferedResolutions)
        m_resolution->AddItem(std::make_unique<Controls::ComboBoxItem>(text));
    m_resolution->SelectItem(m_resolution->GetItem(preset - SmallestOfferedPreset));
    m_resolution->SetFocus();
    column.AddWindow(*m_resolution, Controls::ComboBox::GetPreferredSize(), {1, 0});
}

Controls::CheckBox* SaveImageDialog::AddSwitch(BoxLayout& column, const String& text, int command, bool isOn) {
    column.AddSpacer({0, 7});
    auto* const box = Controls::CheckBox::Create(*this, text, command);
    if (box) {
        box->SetChecked(isOn);
        column.AddWindow(*box, box->GetPreferredSize(), {1, 0});
    }
    return box;
}

auto SaveImageDialog::GetChoice() const -> Choice {
    const Controls::ComboBoxItem* const item = m_resolution ? m_resolution->GetSelectedItem() : nullptr;
    return {SmallestOfferedPreset + (item ? item->GetIndex() : 0),
            {.MinimizeMemory = m_minimize && m_minimize->IsChecked(),
             .MaximizeSettings = m_maximize && m_maximize->IsChecked()}};
}

void SaveImageDialog::OnCommand(WindowEvent&, WindowHandle, int, int command) {
    if (m_isRendering) {
        // A key or a click between the still's steps. Saving again would start another on top of it.
        m_isStopAsked = m_isStopAsked || command == CancelCommand;
        return;
    }
    if (command == CancelCommand) {
        EndModal();
    } else if (command == OkCommand) {
        const Choice choice = GetChoice();
        switch (Save(choice)) {
        case Outcome::Saved:
            choice.Store(*m_view.GetProject());
            EndModal();
            break;
        case Outcome::Ending: EndModal(); break;
        case Outcome::RenderFailed:
            ShowMessage(Translate("SaveImageDialog", "Title"), Translate("SaveImageDialog", "ResourceError"),
                        MessageKind::Error);
            break;
        case Outcome::Stopped:
        case Outcome::WriteFailed: break;
        }
    }
}

void SaveImageDialog::ReportWriteFailure(WindowHandle owner, const String& path, const String& reason) {
    Core::Log::Error("Cannot write the image {0}: {1}", path, reason);
    owner.ShowMessage(Translate("SaveImageDialog", "Title"),
                      Format(Translate("SaveImageDialog", "WriteError"), path, reason), MessageKind::Error);
}

auto SaveImageDialog::Save(const Choice& choice) -> Outcome {
    // Tried first, as a still can take minutes.
    if (!Image::CanSaveAs(m_path)) {
        ReportWriteFailure(*this, m_path, Translate("SaveImageDialog", "NoImageFormat"));
        return Outcome::WriteFailed;
    }
    Core::IO::FileDraft draft(m_path);
    if (!draft.IsWritable()) {
        ReportWriteFailure(*this, m_path, draft.GetError());
        return Outcome::WriteFailed;
    }

    Outcome outcome = Outcome::Saved;
    Ref<Image> image;
    {
        const Platform::Desktop::WaitCursor waitCursor;
        Model::RealTime::Manager* const realTime = Model::GetServices().RealTimeManager;
        if (realTime)
            realTime->SetPauseTime(realTime->GetCurrentTime());
        ShowProgress(0);
        image = Render(choice, outcome);
        if (realTime)
            realTime->Resume();
        if (m_progress)
            m_progress->SetText({});
    }
    if (!image)
        return outcome;

    // Encoding and writing a large picture takes seconds.
    if (m_progress) {
        m_progress->SetText(Translate("SaveImageDialog", "Writing"));
        m_progress->PaintNow();
    }
    std::vector<std::uint8_t> file;
    const bool isEncoded = image->EncodeFile(m_path, file);
    const bool isWritten = isEncoded && draft.Commit(file);
    if (m_progress)
        m_progress->SetText({});
    if (!isEncoded)
        return Outcome::RenderFailed;
    if (!isWritten) {
        ReportWriteFailure(*this, m_path, draft.GetError());
        return Outcome::WriteFailed;
    }
    return Outcome::Saved;
}

void SaveImageDialog::EnableChoices(bool enabled) const {
    for (const Window* const choice : std::initializer_list<const Window*>{m_resolution, m_maximize, m_minimize}) {
        if (choice)
            choice->SetEnabled(enabled);
    }
    if (!m_save.IsNull())
        m_save.SetEnabled(enabled);
}

void SaveImageDialog::ShowProgress(float share) const {
    if (!m_progress)
        return;
    m_progress->SetText(Translate("SaveImageDialog", "Progress").SubstituteInt(static_cast<int>(share * 100)));
    m_progress->PaintNow();
}

Ref<Image> SaveImageDialog::Render(const Choice& choice, Outcome& outcome) {
    const auto producer = RenderProducer::Create(m_source, m_view, choice.Preset, choice.Options);
    Ref<Image> image = producer ? Image::Create(producer->Width(), producer->Height(), false) : nullptr;
    if (!image) {
        outcome = Outcome::RenderFailed;
        return nullptr;
    }

    // Between the steps the window manager is answered, and the user and the system can stop the still. Only Cancel
    // stays enabled meanwhile.
    Core::Windows::BusyWork busy(*this);
    const WindowHandle focus = GetFocus();
    EnableChoices(false);
    m_isRendering = true;
    m_isStopAsked = false;
    bool isEnding = false;
    const bool rendered = producer->Render(*image, [&](float share) {
        ShowProgress(share);
        isEnding = !busy.Answer();
        return !isEnding && !m_isStopAsked;
    });
    m_isRendering = false;
    EnableChoices(true);
    if (focus.Exists())
        focus.SetFocus();
    if (rendered)
        return image;

    if (isEnding || m_isStopAsked) {
        outcome = isEnding ? Outcome::Ending : Outcome::Stopped;
        Core::Log::Notice("The still for {0} was stopped.", m_path);
    } else {
        outcome = Outcome::RenderFailed;
        Core::Log::Write(Core::Log::Level::Error, "UI::Dialogs::SaveImageDialog::WindowCommand",
                         "Failed to render frame.");
    }
    return nullptr;
}

} // namespace UI::Dialogs
