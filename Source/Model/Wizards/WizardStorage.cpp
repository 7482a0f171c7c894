/*
 * Creates wizards from streams and block trees, and writes them back. A table of factories leads
 * from a stored type or element name to the class to construct; the object part, the label and the
 * fields that the wizard lists then follow, in the same order for reading and writing.
 * GenerateUnlessOnAttach comes last, once everything has been read without an error. An unknown
 * class or a failed read gives null, and the partly read wizard is destroyed.
 */
#include "Model/Wizards/Scenery/Actor.h"
#include "Model/Wizards/Scenery/BlackBox.h"
#include "Model/Wizards/Scenery/Curtain.h"
#include "Model/Wizards/Scenery/FlatScreen.h"
#include "Model/Wizards/Scenery/Panel.h"
#include "Model/Wizards/Scenery/Proscenium.h"
#include "Model/Wizards/Scenery/Speaker.h"
#include "Model/Wizards/Scenery/StageDeck.h"
#include "Model/Wizards/Scenery/Staircase.h"
#include "Model/Wizards/Shapes/Arch.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Model/Wizards/Shapes/Cylinder.h"
#include "Model/Wizards/Shapes/CylinderHull.h"
#include "Model/Wizards/Shapes/SphereHull.h"
#include "Model/Wizards/Shapes/Triangle.h"
#include "Model/Wizards/WizardFields.h"

namespace Model::Wizards {
namespace {

// The label has no element of its own: it shares the wizard's element with the object part and the
// fields, so their keys must not collide with the label's.
constexpr const char* LabelKeyPrefix = "UnitAnnotation";

// The lambdas in the table capture nothing and so convert to plain function pointers, which lets
// the whole table be a constant.
struct WizardFactory {
    const WizardClass* Class;
    std::unique_ptr<Wizard> (*Create)(Base::Project*);
};

// Expands to one entry for each class, so FactoriesOf<Box, Arch> is an array of two. A class needs
// a static `Class` and a constructor that takes the project.
template <typename... Classes>
constexpr std::array FactoriesOf = {
    WizardFactory{&Classes::Class, [](Base::Project* project) -> std::unique_ptr<Wizard> {
                      return std::make_unique<Classes>(project);
                  }}...};

// A class that is absent here cannot be created by type or by name. If two entries shared a type
// or a name, the earlier one would be taken.
constexpr auto Factories = FactoriesOf<Actor, Arch, BlackBox, Box, Curtain, Cylinder, CylinderHull, Panel, FlatScreen,
                                       Proscenium, Speaker, Staircase, StageDeck, SphereHull, Triangle>;

std::unique_ptr<Wizard> CreateByElementName(const String& name, Base::Project* project) {
    for (const WizardFactory& factory : Factories) {
        if (name == factory.Class->ElementName)
            return factory.Create(project);
    }
    return nullptr;
}

} // namespace

std::unique_ptr<Wizard> Wizard::Create(WizardTypes type, Base::Project* project) {
    for (const WizardFactory& factory : Factories) {
        if (type == factory.Class->Type)
            return factory.Create(project);
    }
    return nullptr;
}

WizardFields Wizard::GetFields() const {
    // One list serves the readers and the writers, and the writers change nothing through it.
    WizardFields fields;
    // ListFields is not const because the fields refer to the wizard's own members, which loading
    // changes. The list must therefore not outlive the wizard.
    const_cast<Wizard*>(this)->ListFields(fields);
    return fields;
}

// Reading starts at the type, so the caller must already have consumed what
// Object::WriteStreamHeader wrote before it.
std::unique_ptr<Wizard> Wizard::CreateFromStream(Base::ProjectDeserializationContext& context, StreamReader& reader,
                                                 Base::Project* project) {
    // A failed read may hand Create a meaningless type; the check that follows drops the result
    // either way.
    auto wizard = Create(reader.Read<WizardTypes>(), project);
    if (context.Failed(reader) || !wizard)
        return nullptr;
    wizard->ReadObjectPart(context, reader);
    wizard->Label->ReadPlotTransformationsStream(reader);
    wizard->GetFields().Load(context, reader);
    if (context.Failed(reader))
        return nullptr;
    wizard->GenerateUnlessOnAttach();
    return wizard;
}

void Wizard::WriteStreamHeader(StreamWriter& writer) const {
    Object::WriteStreamHeader(writer);
    writer.Write(m_class.Type);
}

// The stream's parts carry no keys here, so their order is the format: a change of order must be
// made in CreateFromStream too.
void Wizard::WriteStream(Base::ProjectSerializationContext& context, StreamWriter& writer) const {
    WriteStreamHeader(writer);
    WriteObjectPart(context, writer);
    Label->WriteStream(context, writer);
    GetFields().Save(context, writer);
}

void Wizard::ReadBaseBlockTree(StreamingContext& context, const BlockTree& element) {
    ReadObjectPart(context, element);
    Label->ReadPlotTransformations(context, element, LabelKeyPrefix);
}

void Wizard::WriteBaseBlockTree(StreamingContext& context, BlockTree& element) const {
    WriteObjectPart(context, element);
    Label->WritePlotTransformations(context, element, LabelKeyPrefix);
}

// Unlike the stream reader, this looks for errors only once, at the end, since values are found by
// key and not by position.
std::unique_ptr<Wizard> Wizard::CreateFromBlockTree(Base::ProjectDeserializationContext& context,
                                                    const BlockTree& element, Base::Project* project) {
    auto wizard = CreateByElementName(element.Name(), project);
    if (!wizard)
        return nullptr;
    wizard->ReadBaseBlockTree(context, element);
    wizard->GetFields().Load(context, element);
    if (context.HasError())
        return nullptr;
    wizard->GenerateUnlessOnAttach();
    return wizard;
}

// The child joins `parent` before it is filled, so the result, not the child's presence, tells
// whether the save succeeded.
bool Wizard::WriteBlockTree(Base::ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild(m_class.ElementName);
    WriteBaseBlockTree(context, element);
    GetFields().Save(context, element);
    return Base::UnlessFailed(element, context) != nullptr;
}

} // namespace Model::Wizards
