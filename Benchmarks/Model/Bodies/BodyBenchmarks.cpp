/*
 * Measures how refining a grid's edges grows with its triangles, and how adding models to a store
 * and releasing them grows with their number. Both prepare their input outside the measured part.
 */
#include "Benchmarks/Support/Figures.h"
#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Bodies/StoredBodyModel.h"

namespace Model::Base {
namespace {

LUMARET_GROWTH(bodies, EdgeRefine) {
    constexpr int Columns = 100;
    const auto prepare = [](int triangles) {
        return [triangles] {
            BodyModelBuilder builder;
            // A grid cell counts as two triangles, so 20,000 triangles give 100 columns by 100
            // rows, and 200,000 give 1,000 rows.
            builder.AddGrid({}, {0, 0, 50}, {50, 0, 0}, Columns, static_cast<std::uint32_t>(triangles / 2 / Columns));
            return Benchmarks::FromColdCaches([&] { builder.EdgeRefine(); });
        };
    };
    Benchmarks::Growth("Refining triangles", {20'000, 200'000, "triangle", "triangles"}, prepare, 15, 5);
}

LUMARET_GROWTH(bodies, BodyModelStore) {
    const auto prepare = [](int count) {
        // Built once for each size and shared by its runs, while each run gets an empty store.
        auto models = std::make_shared<std::vector<Ref<BodyModel>>>();
        for (int index = 1; index <= count; ++index) {
            BodyModelBuilder builder;
            builder.AddBox({static_cast<float>(index), 0, 1});
            models->push_back(builder.Finish());
        }
        return [models] {
            const Ref<BodyModelStore> store = BodyModelStore::Create();
            return Benchmarks::FromColdCaches([&] {
                // Lives inside the measured work, so that the handles are released before the
                // clock stops.
                std::vector<Ref<StoredBodyModel>> handles;
                handles.reserve(models->size());
                for (const Ref<BodyModel>& model : *models)
                    handles.push_back(StoredBodyModel::FindOrCreate(model->Hash, model, store.Get()));
            });
        };
    };
    Benchmarks::Growth("Adding and releasing models", {2'000, 20'000, "model", "models"}, prepare, 15, 15);
}

} // namespace
} // namespace Model::Base
