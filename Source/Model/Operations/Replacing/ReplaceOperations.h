#pragma once

#include "Model/Operations/Replacing/ReplaceSelectablesVisitor.h"

namespace Model::Operations {

// An item that does not fit an object leaves it as it is.

/// An accessory replaces a mounted accessory; any other lighting fixture replaces statics, shapes and fixtures.
class ReplaceWithLightingFixtureOperation final : public ReplaceSelectablesVisitor {
public:
    static void Run(Base::Project& project, const Base::Fixture& item) {
        RunDrop<ReplaceWithLightingFixtureOperation>(project, item);
    }

    ReplaceWithLightingFixtureOperation(Base::Project& project, FilterModes filter,
                                        TemplateFunction<Base::Fixture> templateFor, bool selectReplacements)
        : ReplaceSelectablesVisitor(project, filter, selectReplacements), m_templateFor(std::move(templateFor)) {}

    using ProjectVisitor::Visit;
    void Visit(Base::Static& old) override;
    void Visit(Base::LightingShape& old) override;
    void Visit(Base::LightingFixture& old) override;

private:
    TemplateFunction<Base::Fixture> m_templateFor;
};

/// Replaces statics, shapes, and lighting fixtures that carry no accessory.
class ReplaceWithLightingShapeOperation final : public ReplaceSelectablesVisitor {
public:
    static void Run(Base::Project& project, const Base::Fixture& item) {
        RunDrop<ReplaceWithLightingShapeOperation>(project, item);
    }

    ReplaceWithLightingShapeOperation(Base::Project& project, FilterModes filter,
                                      TemplateFunction<Base::Fixture> templateFor, bool selectReplacements)
        : ReplaceSelectablesVisitor(project, filter, selectReplacements), m_templateFor(std::move(templateFor)) {}

    using ProjectVisitor::Visit;
    void Visit(Base::Static& old) override;
    void Visit(Base::LightingShape& old) override;
    void Visit(Base::LightingFixture& old) override;

private:
    TemplateFunction<Base::Fixture> m_templateFor;
};

/// Replaces statics and trusses.
class ReplaceWithTrussOperation final : public ReplaceSelectablesVisitor {
public:
    static void Run(Base::Project& project, const Base::Truss& item) {
        RunDrop<ReplaceWithTrussOperation>(project, item);
    }

    ReplaceWithTrussOperation(Base::Project& project, FilterModes filter, TemplateFunction<Base::Truss> templateFor,
                              bool selectReplacements)
        : ReplaceSelectablesVisitor(project, filter, selectReplacements), m_templateFor(std::move(templateFor)) {}

    using ProjectVisitor::Visit;
    void Visit(Base::Static& old) override;
    void Visit(Base::Truss& old) override;

private:
    TemplateFunction<Base::Truss> m_templateFor;
};

/// Mounts an accessory where a lighting fixture has room for it.
class AttachLightingFixtureOperation final : public ReplaceSelectablesVisitor {
public:
    static void Run(Base::Project& project, const Base::Fixture& item) {
        RunDrop<AttachLightingFixtureOperation>(project, item);
    }

    AttachLightingFixtureOperation(Base::Project& project, FilterModes filter,
                                   TemplateFunction<Base::Fixture> templateFor, bool selectReplacements)
        : ReplaceSelectablesVisitor(project, filter, selectReplacements), m_templateFor(std::move(templateFor)) {}

    using ProjectVisitor::Visit;
    void Visit(Base::LightingFixture& host) override;

private:
    TemplateFunction<Base::Fixture> m_templateFor;
};

} // namespace Model::Operations
