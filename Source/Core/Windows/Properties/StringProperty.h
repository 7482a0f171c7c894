/*
 * Gives an edit box property a string as its value. Display, saving and comparison go through
 * `GetValue`, and edits and loads through `SetValue`, so overriding these two changes where the
 * text lives.
 */
#pragma once

#include "Core/Windows/Properties/EditBoxProperty.h"

namespace Core {
// A declaration is enough, as the store is only passed by reference here.
class RegistryStore;
}

namespace Core::Types {

/// A line of text.
class StringProperty : public EditBoxProperty {
public:
    StringProperty(const String& name, const String& text, PropertyHandler* handler = nullptr)
        : EditBoxProperty(name, handler), m_text(text) {}

    virtual void SetValue(const String& text, bool silent = false);
    virtual String GetValue() const { return m_text; }
    String GetText() const override { return GetValue(); }

    virtual bool SaveToRegistry(const RegistryStore& store, const String& name) const;
    /// Tells no handler, and changes nothing when it fails.
    virtual bool LoadFromRegistry(const RegistryStore& store, const String& name);

    int Compare(const Property& other) const override;

protected:
    // Accepts any text; a derived class that restricts its input returns false instead.
    bool Commit(const String& text) override;

private:
    String m_text;
};

} // namespace Core::Types
