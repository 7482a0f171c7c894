#pragma once

#include "Core/Types/Composite/Vector2f.h"
#include "Core/Types/XyyColor.h"
#include "Model/Base/Lighting/Optics/ApertureTypes.h"
#include "Model/Base/Lighting/Optics/LightingFixtureOptics.h"

#include <optional>
#include <vector>

namespace Model::Base {

/// One emitter of a lighting fixture, which gets a beam of its own. Only `ActiveOptics` changes once the fixture is
/// complete. Lengths are in metres.
class LightingFixtureLightSource final : public ProjectItem {
public:
    using XyyColor = Core::Types::XyyColor;

    enum class Kinds : std::int32_t { None = 0, Light = 1, VideoProjector = 2, Laser = 3, VideoDisplay = 4 };

    enum class Locations : std::int32_t {
        LowerAnchor = 0, ///< Shines along -y from the lower anchor of the host part's body.
        UpperAnchor = 1, ///< Shines along +y from its upper anchor.
        Custom = 2,
    };

    /// The primaries on which a colour that arrives as red, green and blue is read.
    enum class RgbModeModels : std::int32_t { OwnPrimaries = 0, WideGamut = 1 };

    /// Files hold further codes, which all behave like `Other`.
    enum class LampTechnologies : std::int32_t { Other = 0, Incandescent = 1 };

    /// One opening. `ApertureFamilies` tells what the dimensions mean.
    struct Aperture {
        std::int32_t Cell = 0; ///< The fixture's cell that lights it, from 1.
        Vector2f Center{};     ///< In the emitting plane, from the emission point.
        float DimA = 0;
        float DimB = 0;
        float DimC = 0;
        float DimD = 0;

        /// None after an error, and for an element of another name.
        static std::optional<Aperture> ReadBlockTree(StreamingContext& context, const BlockTree& element);
        void WriteBlockTree(StreamingContext& context, BlockTree& parent) const;

        bool operator==(const Aperture&) const = default;
    };

    static constexpr NodeKind ClassKind = 0x30000;
    static constexpr PropertyId OpticsId = 0x30001;
    static constexpr PropertyId ActiveOpticsId = 0x30002;

    static constexpr std::int32_t NoOptics = -1;

    explicit LightingFixtureLightSource(Project* project) : ProjectItem(project, ClassKind) {}

    static std::unique_ptr<LightingFixtureLightSource> Create(Project* project, ApertureTypes apertureType,
                                                              std::vector<Aperture> apertures, Kinds kind,
                                                              std::int32_t hostPartIndex, const XyyColor& whiteColor,
                                                              std::vector<XyyColor> auxiliaryColors,
                                                              LampTechnologies lampTechnology);

    ApertureTypes ApertureType = ApertureTypes::Spot;
    Kinds Kind = Kinds::None;
    std::int32_t HostPartIndex = 0; ///< The fixture's part that carries the source. It may name none.

    Locations Location = Locations::LowerAnchor;
    Vector3f CustomLocationCenter; ///< In the host part's space.
    Vector3f CustomLocationDirection{0, -1, 0};
    Vector3f CustomLocationNormal{0, 0, 1}; ///< The beam's up vector.

    std::int32_t VideoResolutionWidth = 1920;
    std::int32_t VideoResolutionHeight = 1200;

    // The primaries start as those of sRGB.
    XyyColor WhiteColor;
    XyyColor RedColor{0.64007455f, 0.32997051f, 0.2126f};
    XyyColor GreenColor{0.29999998f, 0.59999996f, 0.7152f};
    XyyColor BlueColor{0.15001662f, 0.060006648f, 0.0722f};
    std::vector<XyyColor> AuxiliaryColors; ///< The emitters beyond red, green and blue.

    RgbModeModels RgbModeModel = RgbModeModels::OwnPrimaries;
    LampTechnologies LampTechnology = LampTechnologies::Other;

    DocumentNodeList<LightingFixtureOptics> Optics{*this, OpticsId};
    DocumentProperty<std::int32_t> ActiveOptics{*this, ActiveOpticsId, NoOptics}; ///< The fitted one of `Optics`.

    std::vector<Aperture> Apertures;

    std::unique_ptr<LightingFixtureLightSource> Clone(Project* project) const;

    ApertureTypes GetApertureType() const { return ApertureType; }
    bool ShowsMedia() const {
        return Kind == Kinds::VideoProjector || Kind == Kinds::Laser || Kind == Kinds::VideoDisplay;
    }
    bool HasApertureInCell(std::int32_t cell) const;

    /// Null when none is fitted.
    LightingFixtureOptics* GetActiveOptics() const;

    /// Works out `HasDistinctName` for every optics.
    void UpdateOpticsNameFlags();

    /// Both give null after an error, and the first also for an element of another name. The defaults stand in for what
    /// an older record lacks.
    static std::unique_ptr<LightingFixtureLightSource>
    ReadBlockTree(StreamingContext& context, const BlockTree& element, Project* project,
                  std::int32_t defaultHostPartIndex, const std::vector<XyyColor>& defaultAuxiliaryColors);
    static std::unique_ptr<LightingFixtureLightSource> ReadStream(StreamingContext& context, StreamReader& reader,
                                                                  Project* project,
                                                                  const std::vector<XyyColor>& defaultAuxiliaryColors);

    /// The element holds the white as a colour temperature, and neither the other colours nor the video resolution.
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent) const;
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;

    /// Earlier streams keep the auxiliary colours with the fixture.
    static constexpr FileVersion FirstWithColors = 230000009;

private:
    /// Sets `ActiveOptics` in a source that is being built. Where there is a choice, one optics is always fitted.
    void FitOptics(std::int32_t index);

    float GetColorTemperature() const;
};

} // namespace Model::Base
