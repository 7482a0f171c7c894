/*
 * Stores a motion fixture in a binary stream, where values are known by position, and in a block
 * tree, where they are looked up by name. A single table of travel properties drives both writers
 * and both readers, which keeps the two forms in step. Each reader builds the fixture from its
 * type, fills in the common part, the construct's name and the travel values, resets the
 * mechanical state and passes the result through UnlessFailed.
 */
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"

namespace Model::Base {

namespace {

// The stream uses only the member pointer, so adding, removing or moving a table entry changes the
// stream layout. The key matters to the block tree alone.
struct StoredTravel {
    DocumentProperty<float> MotionFixture::*Property;
    const char* Key;
};

/// In the order of both forms.
constexpr StoredTravel TravelProperties[] = {
    {&MotionFixture::XRange, "XRange"},         {&MotionFixture::YRange, "YRange"},
    {&MotionFixture::ZRange, "ZRange"},         {&MotionFixture::XOrigin, "XOrigin"},
    {&MotionFixture::YOrigin, "YOrigin"},       {&MotionFixture::ZOrigin, "ZOrigin"},
    {&MotionFixture::AlphaRange, "AlphaRange"}, {&MotionFixture::AlphaOrigin, "AlphaOrigin"},
};

} // namespace

std::unique_ptr<MotionFixture> MotionFixture::ReadStream(ProjectDeserializationContext& context, StreamReader& reader,
                                                         Project* project) {
    // The constructor needs the type, so it is read before anything else. The reader must already
    // be past the header that WriteStream puts in front of it.
    auto fixture = std::make_unique<MotionFixture>(project, reader.Read<Types>());
    fixture->ReadFixturePart(context, reader);
    fixture->MotionConstruct.Store({.ConstructName = reader.Read<String>()});
    for (const StoredTravel& travel : TravelProperties)
        ((*fixture).*travel.Property).Load(reader);
    // Comes after the loading, so that the reset works on the stored type and travel values and
    // not on the constructor's.
    fixture->ResetMechanicalState();
    return UnlessFailed(std::move(fixture), context, reader);
}

void MotionFixture::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    WriteStreamHeader(writer);
    writer.Write(m_type);
    WriteFixturePart(context, writer);
    writer.Write(MotionConstruct.Get().ConstructName);
    for (const StoredTravel& travel : TravelProperties)
        (this->*travel.Property).Save(writer);
}

std::unique_ptr<MotionFixture> MotionFixture::ReadBlockTree(ProjectDeserializationContext& context,
                                                            const BlockTree& element, Project* project) {
    if (element.Name() != "MotionFixture")
        return nullptr;

    // An element without a type is read as a linear fixture.
    const Types type = element.Find<Types>(context, "Type").value_or(Types::Linear);
    auto fixture = std::make_unique<MotionFixture>(project, type);
    fixture->ReadFixturePart(context, element);
    // Without a stored name the binding stays as the constructor left it.
    if (const auto name = element.Find<String>(context, "MotionConstruct"))
        fixture->MotionConstruct.Store({.ConstructName = *name});
    for (const auto& [property, key] : TravelProperties)
        ((*fixture).*property).Load(context, element, String::FromLatin1(key));
    fixture->ResetMechanicalState();
    return UnlessFailed(std::move(fixture), context);
}

bool MotionFixture::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild("MotionFixture");
    WriteFixturePart(context, element);
    element.Put(context, "Type", m_type);
    const MotionConstructBinding& binding = MotionConstruct.Get();
    // The name is stored only while the binding is bound, whereas the stream form writes it as it
    // stands.
    element.Put(context, "MotionConstruct", binding.IsBound() ? binding.ConstructName : String::Empty);
    for (const auto& [property, key] : TravelProperties)
        (this->*property).Save(context, element, String::FromLatin1(key));
    return UnlessFailed(element, context) != nullptr;
}

} // namespace Model::Base
