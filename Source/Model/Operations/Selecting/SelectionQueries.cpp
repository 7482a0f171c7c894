/*
 * Answers questions about what is selected or highlighted without changing it. The list queries
 * share one collector, which leaves out labels and sorts selected nodes by their selection order.
 * The summary is a visitor over the selected nodes: each overload adds what its class contributes
 * to one `Information`, and calls a more general overload for the common part. That call has to be
 * explicit, as a visit to a derived class does not run the overload of its base.
 */
#include "Model/Operations/Selecting/SelectionQueries.h"

#include "Model/Base/Fixtures/Filter.h"
#include "Model/Base/Fixtures/FixtureController.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Lighting/Optics/LightingFixtureOptics.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Trusses/Truss.h"
#include "Model/Wizards/Scenery/FlatScreen.h"
#include "Model/Wizards/Scenery/Panel.h"
#include "Model/Wizards/Scenery/StageDeck.h"

#include <algorithm>

namespace Model::Operations {
namespace {

template <typename Node>
std::vector<Node*> CollectObjects(const Base::Project& project, FilterModes filter) {
    std::vector<Node*> nodes;
    ForEach<Node>(project, filter, [&](Node& node) {
        if (!IsAnnotation(node))
            nodes.push_back(&node);
    });
    // Highlighted nodes stay in the order of the walk. The stable sort keeps that order also among
    // nodes with equal selection order.
    if (filter == FilterModes::Selected)
        std::ranges::stable_sort(nodes, {}, SelectionOrder);
    return nodes;
}

} // namespace

std::vector<Base::Object*> GetSelectionObjectsOperation::Run(const Base::Project& project) {
    return CollectObjects<Base::Object>(project, FilterModes::Selected);
}

std::vector<Base::Fixture*> GetSelectionFixturesOperation::Run(const Base::Project& project) {
    return CollectObjects<Base::Fixture>(project, FilterModes::Selected);
}

std::vector<Base::Object*> GetHighlightedObjectsOperation::Run(const Base::Project& project) {
    return CollectObjects<Base::Object>(project, FilterModes::Highlighted);
}

Base::Information GetSelectionInformationOperation::Run(const Base::Project& project) {
    GetSelectionInformationOperation operation;
    project.Accept(operation);
    // A member of a local object is not moved on return by itself, so without `std::move` the sets
    // would be copied.
    return std::move(operation.m_information);
}

void GetSelectionInformationOperation::Visit(Base::Object& object) {
    if (object.Layer)
        m_information.Layers.insert(object.Layer.Get());
}

// `object` is an `Object` here whatever its real class, so the call picks the overload that
// records the layer and cannot come back to the caller.
void GetSelectionInformationOperation::AddWeighed(Base::Object& object, float weight) {
    Visit(object);
    m_information.TotalWeight += weight;
}

void GetSelectionInformationOperation::Visit(Base::Fixture& fixture) {
    AddWeighed(fixture, fixture.Weight.Get());
    ++m_information.FixtureCount;
    // Zero means that the fixture has no channel and is left out.
    if (const auto channel = static_cast<std::uint16_t>(fixture.Channel.Get()))
        m_information.Channels.insert(channel);
    for (const Base::FixtureController& controller : fixture.Controllers) {
        // A controller without a universe is not patched and adds nothing.
        if (const auto [universe, channel] = controller.Patch.Get(); universe)
            m_information.Patches.insert({static_cast<std::uint32_t>(universe->PatchBase.Get()), channel});
    }
}

void GetSelectionInformationOperation::Visit(Base::LightingFixture& fixture) {
    // The cast selects the overload for `Fixture`; without it this method would call itself
    // without end.
    Visit(static_cast<Base::Fixture&>(fixture));
    for (const Base::LightingFixtureLightSource& source : fixture.LightSources) {
        // Ratings add up over the light sources, so two sources of 575 add 1150. A source without
        // active optics adds nothing.
        if (const Base::LightingFixtureOptics* optics = source.GetActiveOptics())
            m_information.TotalRating += optics->Rating;
    }
    // Only the filters depend on the frames, so this return must stay behind the ratings.
    if (!fixture.SlotFrames)
        return;
    for (const Base::FrameList::Frame& frame : fixture.SlotFrames->Frames) {
        if (frame.Filter)
            m_information.AddFilter(*frame.Filter);
    }
}

void GetSelectionInformationOperation::Visit(Base::Truss& truss) {
    AddWeighed(truss, truss.Weight.Get());
}

void GetSelectionInformationOperation::Visit(Wizards::StageDeck& deck) {
    AddWeighed(deck, deck.Weight.Get());
}

void GetSelectionInformationOperation::Visit(Wizards::FlatScreen& screen) {
    AddWeighed(screen, screen.Weight.Get());
}

void GetSelectionInformationOperation::Visit(Wizards::Panel& panel) {
    AddWeighed(panel, panel.Weight.Get());
    m_information.TotalRating += panel.Rating.Get();
}

} // namespace Model::Operations
