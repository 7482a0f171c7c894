#pragma once

#include "Core/Vocabulary.h"

namespace Model::Base {
class BodyModel;
}

namespace Model::Wizards {

/// A ready-made model among the built-in files, such as an actor's head. It never changes, so any thread may read it.
class BodyResource final : public Core::ReferenceCounted {
public:
    explicit BodyResource(Ref<const Base::BodyModel> model) : m_model(std::move(model)) {}

    /// Null when there is no such built-in file, or when it is damaged.
    static Ref<BodyResource> Load(const String& name);
    static Ref<BodyResource> Read(StreamingContext& context, const BlockTree& root);

    const Base::BodyModel& GetModel() const { return *m_model; }

private:
    Ref<const Base::BodyModel> m_model;
};

} // namespace Model::Wizards
