#pragma once

#include "Core/IO/BlockTree.h"
#include "Core/IO/StreamReader.h"
#include "Core/IO/StreamWriter.h"
#include "Model/Base/Document/DocumentPropertyBase.h"

#include <atomic>
#include <cassert>
#include <concepts>
#include <cstring>
#include <type_traits>

namespace Model::Base {

/// A value of a node that is edited under the write lock, with undo, and whose changes are announced.
///
/// A number, a flag or an enumeration is held atomically, so a live thread may read it without the document lock. Any
/// other value needs the lock.
template <typename T>
class DocumentProperty final : public DocumentPropertyBase {
    static constexpr bool IsAtomic = std::is_arithmetic_v<T> || std::is_enum_v<T>;

public:
    using ValueType = T;

    /// Starts as `T()`; a text starts empty and not null.
    DocumentProperty(DocumentNode& owner, PropertyId id) : DocumentProperty(owner, id, DefaultValue()) {}
    DocumentProperty(DocumentNode& owner, PropertyId id, T value)
        : DocumentPropertyBase(owner, id), m_value(std::move(value)) {}

    std::conditional_t<IsAtomic, T, const T&> Get() const { return m_value; }

    /// Records and announces the change even when the value is the same. One that the lock refuses changes nothing.
    void Set(T value, bool undoable) {
        const WriteGuard guard(GetDocument());
        if (guard.IsRefused())
            return;
        SetUnderLock(std::move(value), undoable);
    }

    /// `Set` for a caller that holds the write lock already, as one that changes something else with the value does.
    void SetUnderLock(T value, bool undoable) {
        assert(!GetDocument() || GetDocument()->IsWritingThread());
        if (DocumentUndo* recorder = GetRecorder(undoable))
            recorder->Add(std::make_unique<UndoStep>(*this));
        Store(std::move(value));
        Notify({.Undoable = undoable});
    }

    /// Sets a matrix without undo, but only when its bytes differ.
    void AssignMatrix(const T& value)
        requires std::same_as<T, Matrix4f>
    {
        if (std::memcmp(&m_value, &value, sizeof value) != 0)
            Set(value, WithoutUndo);
    }

    /// Stores the value with no lock, no undo and no announcement, as all the `Load` operations do. It is for a node
    /// that is still being built.
    void Store(T value) { m_value = std::move(value); }

    // The stream form, which is that of `StreamReader::Read`.

    void Load(StreamReader& reader) {
        T value = Get();
        reader.Read(value);
        Store(std::move(value));
    }
    void Save(StreamWriter& writer) const { writer.Write(Get()); }

    /// For a field that streams have from version `first` on.
    void LoadSince(FileVersion first, const StreamingContext& context, StreamReader& reader) {
        if (context.Version() >= first)
            Load(reader);
    }
    void SaveSince(FileVersion first, const StreamingContext& context, StreamWriter& writer) const {
        if (context.Version() >= first)
            Save(writer);
    }

    // The tree form, which is that of `BlockTree::Get`. Loading returns whether the key was read.

    bool Load(StreamingContext& context, const BlockTree& element, const String& key) {
        return LoadWith([&](T& value) { return element.Get(context, key, value); });
    }
    void Save(StreamingContext& context, BlockTree& element, const String& key) const {
        element.Put(context, key, Get());
    }

    /// For a flag that a tree holds in four bytes. `Load` and `Save` use one.
    bool LoadBool32(StreamingContext& context, const BlockTree& element, const String& key)
        requires std::same_as<T, bool>
    {
        return LoadWith([&](bool& value) { return element.GetBool(context, key, value); });
    }
    void SaveBool32(StreamingContext& context, BlockTree& element, const String& key) const
        requires std::same_as<T, bool>
    {
        element.PutInt32(context, key, Get());
    }

private:
    class UndoStep final : public PropertyStep {
    public:
        explicit UndoStep(DocumentProperty& property)
            : PropertyStep(property), m_property(property), m_other(property.Get()) {}

    private:
        void Swap() override {
            m_property.Store(std::exchange(m_other, m_property.Get()));
            m_property.Notify({.FromUndo = true});
        }

        DocumentProperty& m_property;
        T m_other;
    };

    static T DefaultValue() {
        if constexpr (std::same_as<T, String>)
            return String::Empty;
        else
            return T();
    }

    template <typename Read>
    bool LoadWith(Read read) {
        T value = Get();
        const bool wasRead = read(value);
        Store(std::move(value));
        return wasRead;
    }

    std::conditional_t<IsAtomic, std::atomic<T>, T> m_value;
};

/// Reads properties that follow each other in a stream.
template <typename... Properties>
void LoadAll(StreamReader& reader, Properties&... properties) {
    (properties.Load(reader), ...);
}

template <typename... Properties>
void SaveAll(StreamWriter& writer, const Properties&... properties) {
    (properties.Save(writer), ...);
}

} // namespace Model::Base
