/*
 * Ties an edit box to one patch address in the document. It keeps references and no copy, so the
 * value and the text are read anew at each call.
 */
#pragma once

#include "Core/Windows/Properties/EditBoxProperty.h"
#include "Model/Base/Project/UniversePatchProperty.h"
#include "UI/Support/Properties/ProxiedProperty.h"

namespace UI::Support {

/// A DMX address of the project, typed in. A text that names no address is refused.
class UniversePatchUIProperty final : public Core::Types::EditBoxProperty, public ProxiedProperty {
public:
    UniversePatchUIProperty(const String& name, const Model::Base::Project& project,
                            Model::Base::UniversePatchProperty& edited,
                            Core::Types::PropertyHandler* handler = nullptr);

    Model::Base::PatchAddress GetValue() const;
    String GetText() const override;
    int Compare(const Property& other) const override;

    // Takes the address itself from the other property, without a detour through its text.
    void SetFromProxy(const ProxiedProperty& other, bool undoable) override;
    bool HasSameValue(const ProxiedProperty& other) const override;

private:
    bool Commit(const String& text) override;

    const Model::Base::Project& m_project;
    // Has to outlive this property, as the project does.
    Model::Base::UniversePatchProperty& m_edited;
};

} // namespace UI::Support
