#include "Model/Wizards/WizardFields.h"

#include "Model/Base/Scene/Materials/Material.h"

namespace Model::Wizards {
namespace {

constexpr FileVersion FirstWithoutOldColor = 200000000;
constexpr FileVersion FirstWithAllMaterials = 240000018;

class WideFlagField final : public WizardParameter<Base::DocumentProperty<bool>> {
public:
    WideFlagField(Base::DocumentProperty<bool>& flag, FileVersion firstWithOneByte)
        : WizardParameter(flag), m_firstWithOneByte(firstWithOneByte) {}

    void Load(Reading& context, StreamReader& reader) override {
        m_member.Store(context.Version() >= m_firstWithOneByte ? reader.Read<bool>() : reader.ReadBool32());
    }
    void Save(Writing& context, StreamWriter& writer) const override {
        if (context.Version() >= m_firstWithOneByte)
            m_member.Save(writer);
        else
            writer.Write(std::uint32_t{m_member.Get()});
    }
    void Load(Reading& context, const BlockTree& element, const String& key) override {
        m_member.LoadBool32(context, element, key);
    }
    void Save(Writing& context, BlockTree& element, const String& key) const override {
        m_member.SaveBool32(context, element, key);
    }

private:
    FileVersion m_firstWithOneByte;
};

class FillerField final : public WizardField {
public:
    explicit FillerField(std::uint32_t word) : m_word(word) {}

    void Load(Reading&, StreamReader& reader) override { reader.Skip(sizeof m_word); }
    void Save(Writing&, StreamWriter& writer) const override { writer.Write(m_word); }
    void Load(Reading&, const BlockTree&, const String&) override {}
    void Save(Writing&, BlockTree&, const String&) const override {}

private:
    std::uint32_t m_word;
};

void ConvertPartMaterial(WizardField::Reading& context, WizardPart& part, const Color& color, float transparency) {
    auto& material = part.Material.Material;
    material.Set(context.GetConvertedMaterial(part.GetProject(), material.Get(), color, transparency),
                 Base::WithoutUndo);
}

class MaterialField final : public WizardField {
public:
    MaterialField(WizardPart& part, std::optional<WizardFields::OldColor> oldColor)
        : m_part(part), m_oldColor(oldColor) {}

    void Load(Reading& context, StreamReader& reader) override { m_part.Material.ReadStream(context, reader); }
    void Save(Writing& context, StreamWriter& writer) const override { m_part.Material.WriteStream(context, writer); }

    void Load(Reading& context, const BlockTree& element, const String& key) override {
        element.Get(context, key, m_part.Material);
        if (m_oldColor && context.Version() < FirstWithoutOldColor) {
            ConvertPartMaterial(context, m_part,
                                element.Find<Color>(context, m_oldColor->Key).value_or(m_oldColor->Default),
                                element.Find<float>(context, "Transparency").value_or(0));
        }
    }
    void Save(Writing& context, BlockTree& element, const String& key) const override {
        element.Put(context, key, m_part.Material);
    }

private:
    WizardPart& m_part;
    std::optional<WizardFields::OldColor> m_oldColor;
};

class ColoredMaterialField final : public WizardField {
public:
    ColoredMaterialField(WizardPart& part, WizardFields::ColorOrders order, Color fallback)
        : m_part(part), m_isRedFirst(order == WizardFields::ColorOrders::RedFirst), m_fallback(fallback) {}

    void Load(Reading& context, StreamReader& reader) override {
        if (context.Version() >= FirstWithAllMaterials)
            return m_part.Material.ReadStream(context, reader);
        const Color color = m_isRedFirst ? reader.ReadColor() : Color::FromArgb(reader.ReadUInt32());
        if (!context.Failed(reader))
            ConvertPartMaterial(context, m_part, color, 0);
    }
    void Save(Writing& context, StreamWriter& writer) const override {
        if (context.Version() >= FirstWithAllMaterials)
            m_part.Material.WriteStream(context, writer);
        else if (m_isRedFirst)
            writer.Write(GetColor());
        else
            writer.Write(GetColor().ToArgb());
    }
    void Load(Reading& context, const BlockTree& element, const String& key) override {
        ConvertPartMaterial(context, m_part, element.Find<Color>(context, key).value_or(m_fallback), 0);
    }
    void Save(Writing& context, BlockTree& element, const String& key) const override {
        element.Put(context, key, GetColor());
    }

private:
    Color GetColor() const {
        const Base::Material* material = m_part.Material.Material.Get();
        return material ? material->BaseColor.Get().ToColor() : WizardFields::DefaultColor;
    }

    WizardPart& m_part;
    bool m_isRedFirst;
    Color m_fallback;
};

} // namespace

WizardField& WizardFields::Append(const char* key, std::unique_ptr<WizardField> field) {
    m_entries.push_back({key, std::move(field)});
    return *m_entries.back().Field;
}

void WizardFields::AddWideFlag(const char* key, Base::DocumentProperty<bool>& flag, FileVersion firstWithOneByte) {
    Append(key, std::make_unique<WideFlagField>(flag, firstWithOneByte));
}

void WizardFields::AddFiller(std::uint32_t word) {
    Append(NoKey, std::make_unique<FillerField>(word));
}

WizardField& WizardFields::AddMaterial(const char* key, WizardPart& part, std::optional<OldColor> oldColor) {
    return Append(key, std::make_unique<MaterialField>(part, oldColor));
}

void WizardFields::AddColoredMaterial(const char* key, WizardPart& part, ColorOrders order, Color fallback) {
    Append(key, std::make_unique<ColoredMaterialField>(part, order, fallback));
}

void WizardFields::Load(WizardField::Reading& context, StreamReader& reader) const {
    for (const auto& [key, field] : m_entries) {
        if (field->IsInStream(context))
            field->Load(context, reader);
    }
}

void WizardFields::Save(WizardField::Writing& context, StreamWriter& writer) const {
    for (const auto& [key, field] : m_entries) {
        if (field->IsInStream(context))
            field->Save(context, writer);
    }
}

void WizardFields::Load(WizardField::Reading& context, const BlockTree& element) const {
    for (const auto& [key, field] : m_entries) {
        if (key != NoKey)
            field->Load(context, element, key);
    }
}

void WizardFields::Save(WizardField::Writing& context, BlockTree& element) const {
    for (const auto& [key, field] : m_entries) {
        if (key != NoKey)
            field->Save(context, element, key);
    }
}

void WizardFields::CopyParametersFrom(const WizardFields& source) const {
    for (std::size_t index = 0; index < m_entries.size(); ++index)
        m_entries[index].Field->CopyFrom(*source.m_entries[index].Field);
}

} // namespace Model::Wizards
