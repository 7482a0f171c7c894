/*
 * Loads a body model from a built-in file in two steps: `Load` parses the bytes into a block tree,
 * and `Read` takes the model out of it. A failure at either step comes back as null.
 */
#include "Model/Wizards/BodyResource.h"

#include "Core/IO/BlockTree.h"
#include "Core/IO/MemoryStreamReader.h"
#include "Core/Process.h"
#include "Model/Base/Bodies/BodyModel.h"

namespace Model::Wizards {

Ref<BodyResource> BodyResource::Load(const String& name) {
    const Core::EmbeddedFile* file = Core::Process::FindEmbeddedFileByName(name);
    if (!file)
        return nullptr;
    Core::IO::MemoryStreamReader reader(file->Data);
    const Ref<BlockTree> root = BlockTree::Read(reader);
    StreamingContext context;
    return root ? Read(context, *root) : nullptr;
}

Ref<BodyResource> BodyResource::Read(StreamingContext& context, const BlockTree& root) {
    // The root's name is checked before its child is looked for, so a tree of another kind gives
    // null even if it holds a "BodyModel".
    const BlockTree* element = root.Name() == "BodyResource" ? root.FindChild("BodyModel") : nullptr;
    if (!element)
        return nullptr;
    const Ref<Base::BodyModel> model = Base::BodyModel::ReadBlockTree(context, *element, nullptr);
    return model ? MakeRef<BodyResource>(model) : nullptr;
}

} // namespace Model::Wizards
