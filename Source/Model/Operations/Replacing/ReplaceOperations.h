#pragma once

#include "Model/Operations/Replacing/ReplaceSelectablesVisitor.h"

namespace Model::Operations {

/// What the operations below share. An item that does not fit an object leaves it as it is.
template <typename Operation, typename Item>
class ReplaceWithItemOperation : public ReplaceSelectablesVisitor {
public:
    /// A drop: `item` replaces the highlighted objects, and the replacements are selected.
    static void Run(Base::Project& project, const Item& item) {
        Operation operation(
            project, FilterModes::Highlighted, [&](Base::Selectable&) { return &item; }, true);
        RunInTransaction(project, operation);
    }

    ReplaceWithItemOperation(Base::Project& project, FilterModes filter, TemplateFunction<Item> templateFor,
                             bool selectReplacements)
        : ReplaceSelectablesVisitor(project, filter, selectReplacements), m_templateFor(std::move(templateFor)) {}

protected:
    TemplateFunction<Item> m_templateFor;
};

/// An accessory replaces a mounted accessory; any other lighting fixture replaces statics, shapes and fixtures.
class ReplaceWithLightingFixtureOperation final
    : public ReplaceWithItemOperation<ReplaceWithLightingFixtureOperation, Base::Fixture> {
public:
    using ReplaceWithItemOperation::ReplaceWithItemOperation;

    using ProjectVisitor::Visit;
    void Visit(Base::Static& old) override;
    void Visit(Base::LightingShape& old) override;
    void Visit(Base::LightingFixture& old) override;
};

/// Replaces statics, shapes, and lighting fixtures that carry no accessory.
class ReplaceWithLightingShapeOperation final
    : public ReplaceWithItemOperation<ReplaceWithLightingShapeOperation, Base::Fixture> {
public:
    using ReplaceWithItemOperation::ReplaceWithItemOperation;

    using ProjectVisitor::Visit;
    void Visit(Base::Static& old) override;
    void Visit(Base::LightingShape& old) override;
    void Visit(Base::LightingFixture& old) override;
};

/// Replaces statics and trusses.
class ReplaceWithTrussOperation final : public ReplaceWithItemOperation<ReplaceWithTrussOperation, Base::Truss> {
public:
    using ReplaceWithItemOperation::ReplaceWithItemOperation;

    using ProjectVisitor::Visit;
    void Visit(Base::Static& old) override;
    void Visit(Base::Truss& old) override;
};

/// Mounts an accessory where a lighting fixture has room for it.
class AttachLightingFixtureOperation final
    : public ReplaceWithItemOperation<AttachLightingFixtureOperation, Base::Fixture> {
public:
    using ReplaceWithItemOperation::ReplaceWithItemOperation;

    using ProjectVisitor::Visit;
    void Visit(Base::LightingFixture& host) override;
};

} // namespace Model::Operations
