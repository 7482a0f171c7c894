#pragma once

#include "Model/Base/Scene/Selection/Information.h"
#include "Model/Operations/Walks.h"

#include <vector>

namespace Model::Operations {

/// In the order of their selection, without labels.
struct GetSelectionObjectsOperation {
    static std::vector<Base::Object*> Run(const Base::Project& project);
};

/// In the order of their selection.
struct GetSelectionFixturesOperation {
    static std::vector<Base::Fixture*> Run(const Base::Project& project);
};

/// What a drop would act on, without labels.
struct GetHighlightedObjectsOperation {
    static std::vector<Base::Object*> Run(const Base::Project& project);
};

/// Sums up what is selected.
class GetSelectionInformationOperation final : private Base::ProjectVisitor {
public:
    static Base::Information Run(const Base::Project& project);

private:
    GetSelectionInformationOperation() : ProjectVisitor(FilterModes::Selected) {}

    using ProjectVisitor::Visit;
    void Visit(Base::Object& object) override;
    void Visit(Base::Fixture& fixture) override;
    void Visit(Base::LightingFixture& fixture) override;
    void Visit(Base::Truss& truss) override;
    void Visit(Wizards::StageDeck& deck) override;
    void Visit(Wizards::FlatScreen& screen) override;
    void Visit(Wizards::Panel& panel) override;

    void AddWeighed(Base::Object& object, float weight);

    Base::Information m_information;
};

} // namespace Model::Operations
