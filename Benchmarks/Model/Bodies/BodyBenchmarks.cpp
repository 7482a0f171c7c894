#include "Benchmarks/Support/Figures.h"
#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Bodies/StoredBodyModel.h"

namespace Model::Base {
namespace {

using Benchmarks::BestOf;
using Benchmarks::Milliseconds;

double RefineMilliseconds(std::uint32_t triangles) {
    constexpr std::uint32_t Columns = 100;
    return BestOf(5, [&] {
        BodyModelBuilder builder;
        builder.AddGrid({}, {0, 0, 50}, {50, 0, 0}, Columns, triangles / 2 / Columns);
        return Milliseconds([&] { builder.EdgeRefine(); });
    });
}

double StoreMilliseconds(std::uint32_t count) {
    std::vector<Ref<BodyModel>> models;
    for (std::uint32_t index = 1; index <= count; ++index) {
        BodyModelBuilder builder;
        builder.AddBox({static_cast<float>(index), 0, 1});
        models.push_back(builder.Finish());
    }
    return BestOf(15, [&] {
        const Ref<BodyModelStore> store = BodyModelStore::Create();
        return Milliseconds([&] {
            std::vector<Ref<StoredBodyModel>> handles;
            handles.reserve(count);
            for (const Ref<BodyModel>& model : models)
                handles.push_back(StoredBodyModel::FindOrCreate(model->Hash, model, store.Get()));
        });
    });
}

LUMARET_BENCHMARK(bodies, EdgeRefine) {
    const double large = RefineMilliseconds(200'000);
    Benchmarks::Report("Refining 200,000 triangles", large, "ms");
    Benchmarks::AtMost("Refining 200,000 triangles against 20,000", large / RefineMilliseconds(20'000), 15);
}

LUMARET_BENCHMARK(bodies, BodyModelStore) {
    const double large = StoreMilliseconds(20'000);
    Benchmarks::Report("Adding and releasing 20,000 models", large, "ms");
    Benchmarks::AtMost("Adding and releasing 20,000 models against 2,000", large / StoreMilliseconds(2'000), 15);
}

} // namespace
} // namespace Model::Base
