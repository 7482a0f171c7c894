#pragma once

#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Wizards/WizardPart.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Model::Wizards {

/// One stored member of a wizard, which knows both of its forms.
class WizardField {
public:
    using Reading = Base::ProjectDeserializationContext;
    using Writing = Base::ProjectSerializationContext;

    virtual ~WizardField() = default;

    /// Streams have the field only from this version on.
    void Since(FileVersion version) { m_firstVersion = version; }
    void KeyedOnly() { Since(std::numeric_limits<FileVersion>::max()); }
    bool IsInStream(const StreamingContext& context) const { return context.Version() >= m_firstVersion; }

    virtual void Load(Reading& context, StreamReader& reader) = 0;
    virtual void Save(Writing& context, StreamWriter& writer) const = 0;
    virtual void Load(Reading& context, const BlockTree& element, const String& key) = 0;
    virtual void Save(Writing& context, BlockTree& element, const String& key) const = 0;

    /// `source` is the same field of another wizard. Only parameters are copied.
    virtual void CopyFrom(const WizardField& /*source*/) {}

private:
    FileVersion m_firstVersion = std::numeric_limits<FileVersion>::min();
};

/// A parameter: a document property, or a plain member.
template <typename Member>
class WizardParameter : public WizardField {
public:
    explicit WizardParameter(Member& member) : m_member(member) {}

    void Load(Reading&, StreamReader& reader) override {
        Change([&](auto& value) { reader.Read(value); });
    }
    void Save(Writing&, StreamWriter& writer) const override { writer.Write(Get()); }

    void Load(Reading& context, const BlockTree& element, const String& key) override {
        Change([&](auto& value) { element.Get(context, key, value); });
    }
    void Save(Writing& context, BlockTree& element, const String& key) const override {
        element.Put(context, key, Get());
    }

    void CopyFrom(const WizardField& source) override {
        Change([&](auto& value) { value = static_cast<const WizardParameter&>(source).Get(); });
    }

protected:
    Member& m_member;

private:
    static constexpr bool IsProperty = std::derived_from<Member, Base::DocumentPropertyBase>;

    auto Get() const {
        if constexpr (IsProperty)
            return m_member.Get();
        else
            return m_member;
    }

    template <typename Edit>
    void Change(Edit edit) {
        if constexpr (IsProperty) {
            auto value = Get();
            edit(value);
            m_member.Store(std::move(value));
        } else {
            edit(m_member);
        }
    }
};

/// What a class of wizard stores, listed once for both readers, both writers and cloning. A field with the key `NoKey`
/// is in the stream alone.
class WizardFields {
public:
    static constexpr const char* NoKey = nullptr;
    static constexpr Color DefaultColor = WizardPart::Surface().Color;

    /// How a colour lies in an old stream.
    enum class ColorOrders { RedFirst, BlueFirst };

    /// What the oldest keyed files have beside a material, and "Transparency" with it.
    struct OldColor {
        const char* Key;
        Color Default;
    };

    template <typename Member>
    WizardField& Add(const char* key, Member& parameter) {
        return Append(key, std::make_unique<WizardParameter<Member>>(parameter));
    }

    /// A flag of four bytes in the keyed form, and in streams before `firstWithOneByte`.
    void AddWideFlag(const char* key, Base::DocumentProperty<bool>& flag, FileVersion firstWithOneByte);

    /// A word of the stream that readers skip.
    void AddFiller(std::uint32_t word);

    WizardField& AddMaterial(const char* key, WizardPart& part, std::optional<OldColor> oldColor = {});

    /// The material of a wizard's only part.
    void AddMainMaterial(WizardPart& part) { AddMaterial("Material", part, OldColor{"Color", DefaultColor}); }

    /// A material of which the keyed form and old streams hold only the colour.
    void AddColoredMaterial(const char* key, WizardPart& part, ColorOrders order, Color fallback = DefaultColor);

    void Load(WizardField::Reading& context, StreamReader& reader) const;
    void Save(WizardField::Writing& context, StreamWriter& writer) const;
    void Load(WizardField::Reading& context, const BlockTree& element) const;
    void Save(WizardField::Writing& context, BlockTree& element) const;

    /// From the fields of another wizard of the same class.
    void CopyParametersFrom(const WizardFields& source) const;

private:
    struct Entry {
        const char* Key;
        std::unique_ptr<WizardField> Field;
    };

    WizardField& Append(const char* key, std::unique_ptr<WizardField> field);

    std::vector<Entry> m_entries;
};

/// The first stream version in which stage decks and flat screens have a weight.
inline constexpr FileVersion FirstWithWizardWeight = 230000003;

} // namespace Model::Wizards
