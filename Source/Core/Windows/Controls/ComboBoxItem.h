#pragma once

#include "Core/Destructable.h"
#include "Core/Vocabulary.h"

namespace Core::Windows::Controls {

class ComboBox;

/// A line of a combo box. A subclass holds what it stands for.
class ComboBoxItem : public Destructable {
public:
    explicit ComboBoxItem(const String& text) : m_text(text) {}

    const String& GetText() const { return m_text; }
    /// Null and -1 until it is added.
    ComboBox* GetOwner() const { return m_owner; }
    int GetIndex() const { return m_index; }

private:
    friend class ComboBox;

    String m_text;
    ComboBox* m_owner = nullptr;
    int m_index = -1;
};

} // namespace Core::Windows::Controls
