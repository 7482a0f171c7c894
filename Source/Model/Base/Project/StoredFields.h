#pragma once

#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectItem.h"
#include "Model/Base/Project/ProjectSerializationContext.h"

#include <limits>
#include <memory>
#include <vector>

namespace Model::Base {

/// One stored member of a node, which knows both of its forms.
class StoredField {
public:
    using Reading = ProjectDeserializationContext;
    using Writing = ProjectSerializationContext;

    virtual ~StoredField() = default;

    /// Streams have the field only from this version on.
    void Since(FileVersion version) { m_firstVersion = version; }
    void KeyedOnly() { Since(std::numeric_limits<FileVersion>::max()); }
    bool IsInStream(const StreamingContext& context) const { return context.Version() >= m_firstVersion; }

    virtual void Load(Reading& context, StreamReader& reader) = 0;
    virtual void Save(Writing& context, StreamWriter& writer) const = 0;
    virtual void Load(Reading& context, const BlockTree& element, const String& key) = 0;
    virtual void Save(Writing& context, BlockTree& element, const String& key) const = 0;

    /// `source` is the same field of another node. Only parameters are copied.
    virtual void CopyFrom(const StoredField& /*source*/) {}

private:
    FileVersion m_firstVersion = std::numeric_limits<FileVersion>::min();
};

/// A parameter: a document property, or a plain member.
template <typename Member>
class StoredParameter : public StoredField {
public:
    explicit StoredParameter(Member& member) : m_member(member) {}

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

    void CopyFrom(const StoredField& source) override {
        Change([&](auto& value) { value = static_cast<const StoredParameter&>(source).Get(); });
    }

protected:
    Member& m_member;

private:
    static constexpr bool IsProperty = std::derived_from<Member, DocumentPropertyBase>;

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

/// A reference, which is stored as its target's identifier.
template <typename Node>
class StoredReference final : public StoredField {
public:
    StoredReference(DocumentNodeReferenceProperty<Node>& reference, const DocumentNodeList<Node>& candidates)
        : m_reference(reference), m_candidates(candidates) {}

    void Load(Reading&, StreamReader& reader) override { m_reference.Load(reader, &m_candidates); }
    void Save(Writing&, StreamWriter& writer) const override { m_reference.Save(writer); }

    void Load(Reading& context, const BlockTree& element, const String& key) override {
        m_reference.Load(context, element, key, &m_candidates);
    }
    void Save(Writing& context, BlockTree& element, const String& key) const override {
        m_reference.Save(context, element, key);
    }

    void CopyFrom(const StoredField& source) override {
        const Node* target = static_cast<const StoredReference&>(source).m_reference.Get();
        m_reference.Set(target ? m_candidates.FindByIdentifier(target->GetIdentifier()) : nullptr, WithoutUndo);
    }

private:
    DocumentNodeReferenceProperty<Node>& m_reference;
    const DocumentNodeList<Node>& m_candidates;
};

/// What a class stores, listed once for both readers, both writers and cloning. It serves the families whose classes
/// differ in little but their parameters. A field with the key `NoKey` is in the stream alone.
class StoredFields {
public:
    static constexpr const char* NoKey = nullptr;

    template <typename Member>
    StoredField& Add(const char* key, Member& parameter) {
        return Append(key, std::make_unique<StoredParameter<Member>>(parameter));
    }

    template <typename Node>
    StoredField& AddReference(const char* key, DocumentNodeReferenceProperty<Node>& reference,
                              const DocumentNodeList<Node>& candidates) {
        return Append(key, std::make_unique<StoredReference<Node>>(reference, candidates));
    }

    /// A flag of four bytes in the keyed form, and in streams before `firstWithOneByte`.
    StoredField& AddWideFlag(const char* key, DocumentProperty<bool>& flag, FileVersion firstWithOneByte = 0);

    /// A word of the stream that readers skip.
    void AddFiller(std::uint32_t word);

    StoredField& Append(const char* key, std::unique_ptr<StoredField> field);

    void Load(StoredField::Reading& context, StreamReader& reader) const;
    void Save(StoredField::Writing& context, StreamWriter& writer) const;
    void Load(StoredField::Reading& context, const BlockTree& element) const;
    void Save(StoredField::Writing& context, BlockTree& element) const;

    /// From the fields of another node of the same class, into one that is not attached yet.
    void CopyParametersFrom(const StoredFields& source) const;

private:
    struct Entry {
        const char* Key;
        std::unique_ptr<StoredField> Field;
    };

    std::vector<Entry> m_entries;
};

} // namespace Model::Base
