#pragma once

#include "Library/SuppliedItems.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Tools/Fixtures/Filters.h"
#include "Tools/Fixtures/Gobos.h"
#include "Tools/Fixtures/ModeBuilder.h"

#include <initializer_list>
#include <span>

namespace Tools::Fixtures {

/// Assembles a lighting fixture: its parts, then its light source and optics, its wheels and its modes. `->` reaches
/// the fixture for the rest. Lengths are in metres and angles in degrees.
class FixtureBuilder {
public:
    using LightingFixture = Model::Base::LightingFixture;
    using LightSource = Model::Base::LightingFixtureLightSource;
    using Shape = Model::Base::LightingFixtureBody::Shape;
    using String = Core::Types::String;

    struct Axis {
        float Range = 0;
        float MinTime = 0;
    };

    /// One end of a zoom.
    struct Field {
        float Angle = 0;
        float Lumen = 0;
    };

    FixtureBuilder(Model::Base::Project* project, Library::SuppliedFixtures item, LightingFixture::Types type,
                   Library::SuppliedSymbols symbol, float kilograms);

    LightingFixture* operator->() { return m_fixture.get(); }

    void SetAxes(const Axis& pan, const Axis& tilt);
    void SetStrobe(float minHertz, float maxHertz, float minSeconds, float maxSeconds);

    void AddBody(const Shape& shape);

    /// A base and a yoke whose arms are `gap` apart and `reach` long. It needs the axes.
    void AddBaseAndYoke(float gap, float reach);

    /// Those, and a head between the arms.
    void AddMovingHead(const Shape& head, float reach);

    /// A white light on the last part.
    LightSource& AddLightSource(Model::Base::ApertureTypes type, std::vector<LightSource::Aperture> apertures,
                                float kelvin);

    /// Gives the light source a choice of optics. The first is fitted.
    void AddOptics(const String& name, float watts, const Field& narrow, const Field& wide);

    /// Each returns the number of slots, of which the first is open.
    std::size_t AddWheel(const String& name, std::span<const Filters> filters);
    std::size_t AddWheel(const String& name, std::span<const Gobos> gobos);

    void AddMode(const ModeBuilder& mode);

    /// The first mode is active.
    std::unique_ptr<LightingFixture> Finish();

private:
    void AddPart(const Shape& shape, const Model::Base::LightingFixturePart::Joint& joint);
    Model::Base::FrameList& AddOpenWheel(const String& name, std::size_t slotCount);

    /// The same for the same detail of the same type of fixture, whenever it is built.
    Core::Types::Uuid CreateIdentifier();

    Model::Base::Project* m_project;
    std::unique_ptr<LightingFixture> m_fixture;
    std::vector<Model::Base::FixtureControllerMode> m_modes;
    std::uint32_t m_identifierCount = 0;
};

/// Fills in what names a supplied fixture.
void Identify(Model::Base::Fixture& fixture, Library::SuppliedFixtures item, Library::SuppliedSymbols symbol,
              float kilograms);

} // namespace Tools::Fixtures
