#include "Model/Base/Project/StoredFields.h"

namespace Model::Base {
namespace {

class WideFlagField final : public StoredParameter<DocumentProperty<bool>> {
public:
    WideFlagField(DocumentProperty<bool>& flag, FileVersion firstWithOneByte)
        : StoredParameter(flag), m_firstWithOneByte(firstWithOneByte) {}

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

class FillerField final : public StoredField {
public:
    explicit FillerField(std::uint32_t word) : m_word(word) {}

    void Load(Reading&, StreamReader& reader) override { reader.Skip(sizeof m_word); }
    void Save(Writing&, StreamWriter& writer) const override { writer.Write(m_word); }
    void Load(Reading&, const BlockTree&, const String&) override {}
    void Save(Writing&, BlockTree&, const String&) const override {}

private:
    std::uint32_t m_word;
};

} // namespace

StoredField& StoredFields::Append(const char* key, std::unique_ptr<StoredField> field) {
    m_entries.push_back({key, std::move(field)});
    return *m_entries.back().Field;
}

StoredField& StoredFields::AddWideFlag(const char* key, DocumentProperty<bool>& flag, FileVersion firstWithOneByte) {
    return Append(key, std::make_unique<WideFlagField>(flag, firstWithOneByte));
}

void StoredFields::AddFiller(std::uint32_t word) {
    Append(NoKey, std::make_unique<FillerField>(word));
}

void StoredFields::Load(StoredField::Reading& context, StreamReader& reader) const {
    for (const auto& [key, field] : m_entries) {
        if (field->IsInStream(context))
            field->Load(context, reader);
    }
}

void StoredFields::Save(StoredField::Writing& context, StreamWriter& writer) const {
    for (const auto& [key, field] : m_entries) {
        if (field->IsInStream(context))
            field->Save(context, writer);
    }
}

void StoredFields::Load(StoredField::Reading& context, const BlockTree& element) const {
    for (const auto& [key, field] : m_entries) {
        if (key != NoKey)
            field->Load(context, element, key);
    }
}

void StoredFields::Save(StoredField::Writing& context, BlockTree& element) const {
    for (const auto& [key, field] : m_entries) {
        if (key != NoKey)
            field->Save(context, element, key);
    }
}

void StoredFields::CopyParametersFrom(const StoredFields& source) const {
    for (std::size_t index = 0; index < m_entries.size(); ++index)
        m_entries[index].Field->CopyFrom(*source.m_entries[index].Field);
}

} // namespace Model::Base
