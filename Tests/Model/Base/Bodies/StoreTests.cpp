/*
 * Checks the stores that let handles with the same key share one model or image within a project.
 * A handle is bound to a store or to none, and a store drops a model when its last bound handle
 * goes. The serialization context remembers what has been written, so later uses become short
 * references, which are resolved against the target project on reading. Further tests cover moving
 * handles between projects, the store elements of old files, and use from several threads.
 */
#include "SampleModels.h"

#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Bodies/ImageStore.h"
#include "Model/Base/Bodies/StoredBodyModel.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"

#include <thread>

namespace Model::Base {
namespace {

class Stores : public Tests::ProjectTest {
protected:
    /// A one-triangle model with a texture, both bound to `project`.
    Ref<StoredBodyModel> AddTexturedModel() {
        const Ref<BodyModel> model = ModelOfBlocks({BlockOf({}, 1, ImageStoredImage::FindOrCreate(image, &images))});
        model->Finish();
        return StoredBodyModel::Create(model->Hash, model, &models);
    }

    // References into the project of the base class, which is constructed before these members and
    // outlives them.
    BodyModelStore& models = project.GetBodyModelStore();
    ImageStore& images = project.GetImageStore();
    Ref<Image> image = Image::Create(2, 2, false);
    std::unique_ptr<Project> other = Project::Create();
    ProjectSerializationContext context;
    Buffer buffer;
    Core::IO::MemoryStreamWriter writer{buffer};
};

TEST_F(Stores, KeepAModelUntilItsLastBoundHandleGoes) {
    auto first = StoredBodyModel::Create(7, BoxModel(), &models);
    auto second = StoredBodyModel::FindOrCreate(7, BoxModel({1, 1, 1}), &models);
    // The key alone decides: the second box is ignored because 7 is already taken.
    EXPECT_EQ(second->GetModel(), first->GetModel());
    // The build function must not run for a known key.
    EXPECT_EQ(StoredBodyModel::FindOrBuild(7, &project, [](BodyModelBuilder&) { FAIL(); })->GetStore(), &models);
    // Create does not replace an entry; with the key taken, it gives a handle that no store knows.
    EXPECT_EQ(StoredBodyModel::Create(7, BoxModel(), &models)->GetStore(), nullptr);
    EXPECT_FALSE(StoredBodyModel::FindOrCreate(7, nullptr, &models));

    // One bound handle remains and is enough to keep the entry.
    first = nullptr;
    EXPECT_EQ(models.Count(), 1u);
    second = nullptr;
    EXPECT_FALSE(StoredBodyModel::Find(7, &models));
}

TEST_F(Stores, WriteASharedModelOnce) {
    const Ref<BodyModel> box = BoxModel();
    const auto shared = StoredBodyModel::Create(7, box, &models);
    const std::size_t fullSize = 1 + Tests::StreamOf(*box).size();
    for (int use = 0; use < 1000; ++use)
        StoredBodyModel::WriteStream(*shared, context, writer);
    // The first use writes the model in full after one marker byte; the other 999 take 5 bytes
    // each, a marker and a hash.
    EXPECT_EQ(buffer.Length(), fullSize + 999 * 5);
    // The reference names the model by its CurrentHash, not by the key 7 of the store.
    EXPECT_EQ(Tests::ToVector(buffer.Bytes().last(5)), Tests::ByteBuilder().U8(1).U32(box->CurrentHash).Bytes());
    // An unbound handle writes the model in full again, although the context has already seen it.
    StoredBodyModel::WriteStream(*StoredBodyModel::Create(7, box, nullptr), context, writer);
    EXPECT_EQ(buffer.Length(), 2 * fullSize + 999 * 5);

    Core::IO::MemoryStreamReader reader(buffer.Bytes());
    std::vector<Ref<StoredBodyModel>> handles;
    while (reader.GetRemaining() != 0)
        ASSERT_TRUE(handles.emplace_back(StoredBodyModel::ReadStream(context, reader, other.get())));
    // All 1001 handles, including the one from the second full copy, end up sharing one entry.
    EXPECT_EQ(other->GetBodyModelStore().Count(), 1u);
    handles.clear();
    EXPECT_EQ(other->GetBodyModelStore().Count(), 0u);
}

TEST_F(Stores, ResolveKeyedReferencesToModelsAndImages) {
    const auto handle = AddTexturedModel();
    BlockTree first("Static");
    BlockTree second("Static");
    StoredBodyModel::WriteBlockTree(*handle, context, first, "Body", "BodyModelHash");
    StoredBodyModel::WriteBlockTree(*handle, context, second, "Body", "BodyModelHash");
    const BlockTree* reference =
        ImageStoredImage::WriteBlockTree(*ImageStoredImage::Find(image->Id(), &images), context, second, "Image");
    // The context has seen the model in the first element, so the second holds no body of its own.
    EXPECT_FALSE(second.FindChild("Body"));
    // The image was written along with the model's texture, so only a reference is left to write
    // here.
    EXPECT_EQ(reference->Children().size(), 1u);

    const auto read = [&](const BlockTree& parent) {
        return StoredBodyModel::ReadBlockTree(context, parent, other.get(), "Body", "BodyModelHash");
    };
    // The order matters: the reference finds nothing until the full form has been read into the
    // other project.
    EXPECT_FALSE(read(second));
    // Has to stay alive, since the entry that the next lines look up would go with its last
    // handle.
    const auto full = read(first);
    EXPECT_EQ(read(second)->GetModel(), full->GetModel());
    EXPECT_EQ(ImageStoredImage::ReadBlockTree(&other->GetImageStore(), context, *reference)->GetImage(),
              full->GetModel()->PolygonBlocks[0].Texture->GetImage());
    EXPECT_FALSE(ImageStoredImage::ReadBlockTree(nullptr, context, *reference));
    // An unresolved reference gives no handle, but it is not an error of the file.
    EXPECT_FALSE(context.HasError());
}

TEST_F(Stores, ReferToAnImageThatAnUnboundHandleWroteIntoTheStream) {
    ImageStoredImage::WriteStream(*ImageStoredImage::FindOrCreate(image, nullptr), context, writer);
    const std::size_t fullSize = buffer.Length();
    ImageStoredImage::WriteStream(*ImageStoredImage::FindOrCreate(image, &images), context, writer);
    // The bound handle adds a reference of 17 bytes, even though the full image came from a handle
    // without a store.
    EXPECT_EQ(buffer.Length(), fullSize + 17);

    Core::IO::MemoryStreamReader reader(buffer.Bytes());
    const auto full = ImageStoredImage::ReadStream(&images, context, reader);
    EXPECT_EQ(ImageStoredImage::ReadStream(&images, context, reader)->GetImage(), full->GetImage());
}

TEST_F(Stores, RebindIntoAProjectThatTheHandleMayOutlive) {
    const auto handle = AddTexturedModel();
    // Already at home, so the very same handle comes back.
    EXPECT_EQ(StoredBodyModel::Rebind(handle, &project), handle);
    EXPECT_EQ(StoredBodyModel::Rebind(handle, nullptr)->GetStore(), nullptr);

    const auto moved = StoredBodyModel::Rebind(handle, other.get());
    // The model is copied, because its texture handle has to be bound to the other project's image
    // store. The image itself is still shared, as the last line shows.
    EXPECT_NE(moved->GetModel(), handle->GetModel());
    // The second move finds the copy of the first while that is still held.
    EXPECT_EQ(StoredBodyModel::Rebind(handle, other.get())->GetModel(), moved->GetModel());
    const auto& texture = moved->GetModel()->PolygonBlocks[0].Texture;
    EXPECT_EQ(texture->GetStore(), &other->GetImageStore());
    // Handles into the project remain, and reading through them must still work once its stores
    // are gone.
    other.reset();
    EXPECT_EQ(texture->GetImage(), image);
}

TEST_F(Stores, ReadTheStoreElementsOfOldFiles) {
    BlockTree imageElement("ImageStore");
    image->WriteBlockTree(context, imageElement, "Image");
    BlockTree modelElement("BodyModelStore");
    // Both entries carry the hash 7. The box is 2 high in the first and 4 in the second, so its
    // radius of 1 or 2 tells which one was kept.
    for (const float height : {2.0f, 4.0f}) {
        BlockTree& entry = modelElement.AddChild("BodyModelReference");
        entry.PutUInt32(context, "BodyModelHash", 7);
        BoxModel({0, height, 0})->WriteBlockTree(context, entry, "BodyModel");
    }
    // Refuses the other kind of store element without marking the context as failed, since the
    // reads below still succeed with it.
    EXPECT_FALSE(ImageStore::ReadBlockTree(context, modelElement));
    EXPECT_TRUE(ImageStoredImage::Find(image->Id(), ImageStore::ReadBlockTree(context, imageElement).Get()));

    const auto store = BodyModelStore::ReadBlockTree(context, modelElement, &project);
    EXPECT_EQ(StoredBodyModel::Find(7, store.Get())->GetModel()->Radius, 1);
    // The handle from the line above was temporary, and its end emptied the store.
    EXPECT_EQ(store->Count(), 0u);
    // A context that has already failed yields no store, even from an element that was readable
    // before.
    context.SetError();
    EXPECT_FALSE(BodyModelStore::ReadBlockTree(context, modelElement, &project));
}

TEST_F(Stores, ResolveAnOldProjectsReferencesToAStoreThatFollowsThem) {
    // The static refers to its model by hash alone, and the store that holds the model comes after it.
    const Ref<BodyModel> box = BoxModel();
    auto& stand = project.Selectables.AddWithoutUndo(Static::Create(&project));
    stand.Body->StoredModel.Set(StoredBodyModel::Create(box->Hash, box, &models), WithoutUndo);
    // Makes the writer believe that the model is already in the file, so it leaves only the hash
    // at the static.
    context.WrittenBodyModels.insert(box->CurrentHash);
    const Ref<BlockTree> root = Project::WriteBlockTree(project, context);
    ASSERT_TRUE(root);
    BlockTree& entry = root->AddChild("BodyModelStore").AddChild("BodyModelReference");
    // References carry the CurrentHash, so the entry has to be listed under the same value.
    entry.PutUInt32(context, "BodyModelHash", box->CurrentHash);
    ASSERT_TRUE(box->WriteBlockTree(context, entry, "BodyModel"));

    ProjectDeserializationContext reading;
    const auto read = Project::ReadBlockTree(reading, *root, false);
    ASSERT_TRUE(read);
    const auto& readStand = static_cast<const Static&>(*read->Selectables.GetAt(0));
    const Ref<StoredBodyModel>& handle = readStand.Body->StoredModel.Get();
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->GetModel()->GetTriangleCount(), 12u);
    // The handle must belong to the project just read, not to the one that was written.
    EXPECT_EQ(handle->GetStore(), &read->GetBodyModelStore());
}

TEST_F(Stores, FindEachRemainingModelWhileOthersGoInAnyOrder) {
    // Consecutive hashes and hashes that share their low bits, enough of them to grow the store several times.
    std::vector<std::uint32_t> hashes;
    // Small indices stay below 1500, and the shifted ones start at 0xffff, so the 3000 hashes are
    // distinct.
    for (std::uint32_t index = 0; index < 1500; ++index)
        hashes.insert(hashes.end(), {index, index << 16 | 0xffffu});
    std::vector<Ref<StoredBodyModel>> handles;
    for (const std::uint32_t hash : hashes)
        handles.push_back(StoredBodyModel::FindOrCreate(hash, BoxModel(), &models));
    ASSERT_EQ(models.Count(), hashes.size());

    // Released hashes must give nothing, and held ones exactly their own model.
    const auto expectRemaining = [&] {
        for (std::size_t index = 0; index < hashes.size(); ++index) {
            const Ref<StoredBodyModel> found = StoredBodyModel::Find(hashes[index], &models);
            EXPECT_EQ(found ? found->GetModel().Get() : nullptr,
                      handles[index] ? handles[index]->GetModel().Get() : nullptr)
                << "hash " << hashes[index];
        }
    };
    for (std::size_t released = 0; released < hashes.size(); ++released) {
        // 1999 and 3000 have no common factor, so the steps 0, 1999, 998 and so on visit each
        // handle exactly once in a scattered order.
        handles[released * 1999 % hashes.size()] = nullptr;
        // Checks at 250, 750 and so on up to 2750; a full pass after each release would take
        // millions of lookups.
        if (released % 500 == 250)
            expectRemaining();
    }
    EXPECT_EQ(models.Count(), 0u);
    expectRemaining();
}

TEST_F(Stores, CountUsesFromSeveralThreads) {
    const Ref<BodyModel> box = BoxModel();
    // Each handle is dropped at once, so the threads keep creating, finding and removing the same
    // three entries.
    const auto churn = [&] {
        for (std::uint32_t round = 0; round < 5000; ++round)
            EXPECT_TRUE(StoredBodyModel::FindOrCreate(round % 3, box, &models));
    };
    { const std::jthread threads[] = {std::jthread(churn), std::jthread(churn), std::jthread(churn)}; }
    // The block above has joined the threads by now, so the count is final.
    EXPECT_EQ(models.Count(), 0u);
}

} // namespace
} // namespace Model::Base
