/*
 * Chooses the angles, light output and images for the narrow and the wide end of a zoom.
 * SelectBeamPhotometry decides between built-in profiles and measured IES data, and BeamImageMaker
 * then builds each end with images from the shared cache. Profiles scale the field angle by fixed
 * factors per type, whereas measured data yield their angles from the intensity at given fractions
 * of the peak. A beam angle is capped before its image is requested or its spill derived.
 */
#include "Model/Base/Lighting/Beams/BeamPhotometry.h"

#include "Model/Base/Lighting/Beams/ApertureProfiles.h"
#include "Model/Base/Lighting/Beams/PhotometricDataImageCache.h"
#include "Model/Base/Lighting/Optics/LightingFixtureOptics.h"

#include <algorithm>

namespace Model::Base {

namespace {

using BeamImage = LightBeamRealTimeParameters::BeamImage;

float CapConeAngle(float angle) {
    return std::min(angle, BeamImage::MaximumAngle);
}

/// The share of the peak at which a field angle is measured.
constexpr float FieldFraction = 0.1f;

/// Where measured light is cut into beam and spill, as shares of its peak.
struct ApertureClass {
    // Passed to the cache for the beam image only; the spill image has a fade mode of its own.
    PhotometricDataImage::Fades Fade;
    float BeamFraction;
    float SpillFraction;
};

// Used for measured data only. The ring, strip, rectangular and flood types fall to the default
// here, although GetApertureReach groups several of them with their round relatives.
ApertureClass GetApertureClass(ApertureTypes type) {
    using enum ApertureTypes;
    using Fades = PhotometricDataImage::Fades;
    switch (type) {
    case Spot:
    case Beam: return {Fades::Hard, 0.1f, 0.01f};
    case PlanoConvex:
    case Fresnel:
    case Par:
    case Wash: return {Fades::Soft, 0.02f, 0.005f};
    default: return {Fades::None, 0.004f, 0.002f};
    }
}

/// How far the two images of a built-in profile reach.
struct ApertureReach {
    float AngleFactor; ///< The beam angle over the field angle.
    float BeamFraction;
    // The reciprocal of `SpillStart` in ApertureProfiles.cpp, which places the beam inside the
    // spill image. Change both together.
    float SpillFactor; ///< The spill angle over the beam angle.
    // For types with a spill tail this is the profile's last value less its `TailDrop`; for Par,
    // 0.0349 - 0.0149 = 0.02.
    float SpillFraction;
    bool CapsSpill = false;
};

// For Par, a field angle of 30 degrees gives a beam of 30 * 1.0769 = 32.3 degrees and a spill of
// 32.3 * 2.2857 = 73.8 degrees, before any cap. A spill factor of 1 means that both images cover
// the same cone.
ApertureReach GetApertureReach(ApertureTypes type) {
    using enum ApertureTypes;
    switch (type) {
    case Spot: return {1.01f, 0.1f, 1, 0.1f};
    case PlanoConvex: return {1.1132076f, 0.02f, 1.20113f, 0.005f};
    case Fresnel:
    case RingFresnel: return {1.3773584f, 0.02f, 1.7671233f, 0.005f, true};
    case Par: return {1.0769231f, 0.08f, 2.2857144f, 0.02f};
    case Flood: return {1.1773279f, 0.01f, 1, 0.01f};
    case CycloramaFlood: return {1.2455089f, 0.01f, 1, 0.01f};
    case Wash:
    case RectangularWash:
    case RingWash:
    case Strip: return {1.2978723f, 0.025f, 1.3934426f, 0.005f};
    case Beam: return {1.9473685f, 0.01f, 1.108108f, 0.005f};
    default: return {1, 0.1f, 1, 0.1f};
    }
}

/// The beam angle of a built-in profile over the field angle of the optics.
float GetApertureAngleFactor(ApertureTypes type) {
    return GetApertureReach(type).AngleFactor;
}

struct SpillParameters {
    float BeamFraction;
    float SpillAngle;
    float SpillFraction;
};

/// Where the image of a built-in profile ends, for a beam of `beamAngle` degrees.
SpillParameters GetApertureSpillParameters(ApertureTypes type, float beamAngle) {
    const ApertureReach reach = GetApertureReach(type);
    const float spillAngle = beamAngle * reach.SpillFactor;
    // Only the two Fresnel types ask for the cap; the others pass the product on as it is.
    return {reach.BeamFraction, reach.CapsSpill ? CapConeAngle(spillAngle) : spillAngle, reach.SpillFraction};
}

/// Makes the photometry of either end of one light source's zoom.
class BeamImageMaker {
public:
    // Keeps a reference to the cache, which must outlive the maker.
    BeamImageMaker(ApertureTypes type, PhotometricDataImageCache& cache)
        : m_type(type), m_class(GetApertureClass(type)), m_cache(cache) {}

    BeamImage FromProfile(float fieldAngle, float lumen, float aspect = 1) const {
        // The spill is derived from the capped angle, so the ratio of the two cones still fits the
        // profile images when the cap applies.
        const float beamAngle = CapConeAngle(GetApertureAngleFactor(m_type) * fieldAngle);
        const SpillParameters spill = GetApertureSpillParameters(m_type, beamAngle);
        return {.BeamAngle = beamAngle,
                .Lumen = lumen,
                .BeamFraction = spill.BeamFraction,
                .Image = m_cache.GetApertureImage(m_type, aspect, false),
                .SpillAngle = spill.SpillAngle,
                .SpillFraction = spill.SpillFraction,
                .SpillImage = m_cache.GetApertureImage(m_type, aspect, true)};
    }

    float GetMeasuredAngle(const IesData& ies) const {
        return CapConeAngle(ies.GetAngleAtFraction(m_class.BeamFraction));
    }

    // `beamAngle` may exceed the limit, as it is capped here. The order matters: the image and
    // spill calls read the capped angle, and the spill image reads `SpillAngle`, so SetSpill comes
    // before it. Its angle argument is twice the beam angle, capped as well.
    BeamImage FromIes(const IesData& ies, float beamAngle, float lumen) const {
        BeamImage end;
        end.BeamAngle = CapConeAngle(beamAngle);
        end.Lumen = lumen;
        end.BeamFraction = m_class.BeamFraction;
        end.Image = m_cache.GetIesImage(ies, end.BeamAngle, end.BeamAngle, m_class.Fade);
        end.SetSpill(m_class.SpillFraction, CapConeAngle(2 * end.BeamAngle), ies);
        end.SpillImage = m_cache.GetIesImage(ies, end.BeamAngle, end.SpillAngle, PhotometricDataImage::Fades::Spill);
        return end;
    }

    /// For data that were measured at this very end.
    BeamImage FromOwnIes(const IesData& ies, float fieldAngle, float lumen) const {
        // The larger angle wins, so the image never gets narrower than the stated field, short of
        // the cap. If no angle can be measured and the result is 0, the field angle takes over.
        return FromIes(ies, std::max(GetMeasuredAngle(ies), fieldAngle), lumen);
    }

private:
    ApertureTypes m_type;
    ApertureClass m_class;
    PhotometricDataImageCache& m_cache;
};

} // namespace

void SelectBeamPhotometry(ApertureTypes type, const LightingFixtureOptics& optics, PhotometricDataImageCache& cache,
                          LightBeamRealTimeParameters& parameters) {
    const BeamImageMaker make(type, cache);
    const float narrowAngle = optics.GetMinFieldAngle();
    const float wideAngle = optics.GetMaxFieldAngle();
    // Null only if neither end has data. The narrow end's data come first, which matters only
    // where a single set serves both ends.
    const IesData* ies = (optics.MinFieldIesData ? optics.MinFieldIesData : optics.MaxFieldIesData).Get();
    BeamImage& narrow = parameters.NarrowImage;
    BeamImage& wide = parameters.WideImage;

    // A fixed oval beam has no zoom, so both ends are the same. The longer angle sets the image
    // size and the ratio squeezes the other axis: 20 by 40 degrees becomes a 40 degree field with
    // aspect 0.5.
    if (!ies && CanBeOval(type) && optics.IsFixedAsymmetric()) {
        const float horizontal = optics.MinFieldHorizontalAngle;
        const float vertical = optics.MinFieldVerticalAngle;
        narrow = wide = make.FromProfile(std::max(horizontal, vertical), optics.MinFieldLumen, horizontal / vertical);
    } else if (!ies) {
        narrow = make.FromProfile(narrowAngle, optics.MinFieldLumen);
        wide = make.FromProfile(wideAngle, optics.MaxFieldLumen);
    } else if (optics.MinFieldIesData && optics.MaxFieldIesData) {
        narrow = make.FromOwnIes(*optics.MinFieldIesData, narrowAngle, optics.MinFieldLumen);
        wide = make.FromOwnIes(*optics.MaxFieldIesData, wideAngle, optics.MaxFieldLumen);
    } else if (narrowAngle == wideAngle) {
        // Without a zoom range, one set of data describes both ends. The output is the narrow
        // end's, even when the data belong to the wide end.
        narrow = wide = make.FromOwnIes(*ies, narrowAngle, optics.MinFieldLumen);
    } else {
        // One measurement has to serve the whole zoom, so only its ratio of beam to field is used.
        // If it measures a 20 degree field and a 30 degree beam, a zoom from 10 to 40 degrees gets
        // beams of 15 and 60.
        const float measuredField = CapConeAngle(ies->GetAngleAtFraction(FieldFraction));
        const float measuredBeam = make.GetMeasuredAngle(*ies);
        // A zero field would be a zero divisor below, and a zero beam would make both ends zero
        // wide. Leaving here means that neither image has been touched.
        if (measuredField == 0 || measuredBeam == 0)
            return;
        narrow = make.FromIes(*ies, narrowAngle * measuredBeam / measuredField, optics.MinFieldLumen);
        wide = make.FromIes(*ies, wideAngle * measuredBeam / measuredField, optics.MaxFieldLumen);
    }
}

} // namespace Model::Base
