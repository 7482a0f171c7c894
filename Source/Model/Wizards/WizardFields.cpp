/*
 * Keeps the material of a wizard's part in stored data, both in streams and in keyed block trees.
 * One kind of field stores the whole material; the other stores only a colour in the keyed form
 * and in streams older than FirstWithAllMaterials. Where a colour is read, ConvertPartMaterial
 * turns it into a material on the part. The fields refer to the part and do not own it, so the
 * part must outlive the list that holds them.
 */
#include "Model/Wizards/WizardFields.h"

#include "Model/Base/Scene/Materials/Material.h"

namespace Model::Wizards {
namespace {

using Base::StoredField;

constexpr FileVersion FirstWithoutOldColor = 200000000;
constexpr FileVersion FirstWithAllMaterials = 240000018;

// The material that the part has now goes into the conversion, so whatever is to be read into it
// must be read before this call.
void ConvertPartMaterial(StoredField::Reading& context, WizardPart& part, const Color& color, float transparency) {
    auto& material = part.Material.Material;
    material.Set(context.GetConvertedMaterial(part.GetProject(), material.Get(), color, transparency),
                 Base::WithoutUndo);
}

class MaterialField final : public StoredField {
public:
    MaterialField(WizardPart& part, std::optional<WizardFields::OldColor> oldColor)
        : m_part(part), m_oldColor(oldColor) {}

    void Load(Reading& context, StreamReader& reader) override { m_part.Material.ReadStream(context, reader); }
    void Save(Writing& context, StreamWriter& writer) const override { m_part.Material.WriteStream(context, writer); }

    // The material is read first, because the conversion starts from it. In files older than
    // FirstWithoutOldColor the colour beside it is then applied: a missing colour becomes the
    // default given with the key, and a missing transparency becomes 0. Without an old colour, the
    // version plays no part here.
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

class ColoredMaterialField final : public StoredField {
public:
    ColoredMaterialField(WizardPart& part, WizardFields::ColorOrders order, Color fallback)
        : m_part(part), m_isRedFirst(order == WizardFields::ColorOrders::RedFirst), m_fallback(fallback) {}

    // The version bound is inclusive: 240000018 reads a whole material, 240000017 a colour. Save
    // branches on the same bound and the same order, so the two must change together.
    void Load(Reading& context, StreamReader& reader) override {
        if (context.Version() >= FirstWithAllMaterials)
            return m_part.Material.ReadStream(context, reader);
        const Color color = m_isRedFirst ? reader.ReadColor() : Color::FromArgb(reader.ReadUInt32());
        // After a failed read the colour means nothing, and the part keeps the material it had.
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
    // The keyed form holds a colour at every version, so a transparency of 0 is passed in each
    // case.
    void Load(Reading& context, const BlockTree& element, const String& key) override {
        ConvertPartMaterial(context, m_part, element.Find<Color>(context, key).value_or(m_fallback), 0);
    }
    void Save(Writing& context, BlockTree& element, const String& key) const override {
        element.Put(context, key, GetColor());
    }

private:
    // A part without a material is written as DefaultColor; m_fallback serves only the keyed
    // reading.
    Color GetColor() const {
        const Base::Material* material = m_part.Material.Material.Get();
        return material ? material->BaseColor.Get().ToColor() : WizardFields::DefaultColor;
    }

    WizardPart& m_part;
    bool m_isRedFirst;
    Color m_fallback;
};

} // namespace

StoredField& WizardFields::AddMaterial(const char* key, WizardPart& part, std::optional<OldColor> oldColor) {
    return Append(key, std::make_unique<MaterialField>(part, oldColor));
}

void WizardFields::AddColoredMaterial(const char* key, WizardPart& part, ColorOrders order, Color fallback) {
    Append(key, std::make_unique<ColoredMaterialField>(part, order, fallback));
}

} // namespace Model::Wizards
