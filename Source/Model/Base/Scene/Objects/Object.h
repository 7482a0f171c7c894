#pragma once

#include "Core/Types/Composite/Polygon3f.h"
#include "Model/Base/Scene/Objects/ExtentQuery.h"
#include "Model/Base/Scene/Objects/Selectable.h"

namespace Model::Base {

class FilterSet;
class GeometrySink;
class Layer;
class OperationsMask;
class Universe;

/// The stored codes of the families of objects.
enum class ObjectKinds : std::uint32_t {
    Camera = 0,
    Fixture = 1,
    Measure = 2,
    Annotation = 3, ///< Also the handles of a measure, which are no `Annotation`: never cast by this kind.
    Static = 4,
    Symbol = 5,
    Truss = 6,
    Wizard = 7,
    Smoke = 8,
    ReportItem = 9,
};

/// Where an edit moves an object: in the model, or in one plot view alone.
enum class TransformViews : std::int32_t { Model = 0, PlotTop = 2, PlotFront = 3, PlotSection = 4 };

enum class TransformModes : std::int32_t {
    World = 0,
    AboutOwnPosition = 1,
    PositionOnly = 2, ///< The position moves as a point would, and the orientation stays.
};

/// Whether two matrices have the same 64 bytes. Unlike for `==`, -0 differs from 0.
bool HaveSameBytes(const Matrix4f& a, const Matrix4f& b);

/// The base of everything that has a place in the scene.
class Object : public Selectable {
    // Walks that filter by kind read these two, so they lie beside the selectable's flags rather than after all the
    // properties.
    const ObjectKinds m_objectKind;
    const bool m_isPlotAdjustable;

public:
    class Finder;

    /// How finely a label prints coordinates and lengths.
    enum class Precisions : std::int32_t { Full = 0, CentimeterOrInch = 1, DecimeterOrFoot = 2 };

    /// The display name of a precision.
    static String GetPrecisionName(Precisions precision);

    static constexpr PropertyId LayerId = 0x40001;
    static constexpr PropertyId MotionFixtureId = 0x40002;
    static constexpr PropertyId IncludeInScenesId = 0x40003;
    static constexpr PropertyId HiddenId = 0x40004;
    static constexpr PropertyId AffectsLightId = 0x40005;
    static constexpr PropertyId UnitId = 0x40006;
    static constexpr PropertyId NoteId = 0x40007;
    static constexpr PropertyId LabelTextId = 0x40008;
    static constexpr PropertyId TransformationId = 0x40009;
    static constexpr PropertyId MotionTransformationId = 0x4000A;
    static constexpr PropertyId LiveMotionTransformationId = 0x4000B;
    static constexpr PropertyId PlotTopTransformationId = 0x4000C;
    static constexpr PropertyId PlotFrontTransformationId = 0x4000D;
    static constexpr PropertyId PlotSectionTransformationId = 0x4000E;

    // What the views and the renderers watch. A subclass announces them for its own properties.

    static constexpr PropertyId AppearanceChangedId = 0x4F001;
    static constexpr PropertyId ShadowCastingChangedId = 0x4F002;
    static constexpr PropertyId PlotAppearanceChangedId = 0x4F003;

    /// The node kind of the objects that can carry others, and what they announce when they have moved.
    static constexpr NodeKind CarrierKind = 0x3C0000;
    static constexpr PropertyId CarrierMotionId = 0x3CF001;

    DocumentNodeReferenceProperty<Base::Layer> Layer{*this, LayerId};

    /// The motion fixture that carries the object.
    DocumentNodeReferenceProperty<Object> MotionFixture{*this, MotionFixtureId};

    DocumentProperty<bool> IncludeInScenes{*this, IncludeInScenesId};
    DocumentProperty<bool> Hidden{*this, HiddenId};
    DocumentProperty<bool> AffectsLight{*this, AffectsLightId}; ///< It casts shadows.
    DocumentProperty<String> Unit{*this, UnitId};
    DocumentProperty<String> Note{*this, NoteId};

    /// A third text, which the classes that use it store themselves.
    DocumentProperty<String> LabelText{*this, LabelTextId};

    /// From the object's space to the world's.
    DocumentProperty<Matrix4f> Transformation{*this, TransformationId};

    /// What the chain of carriers adds after `Transformation`. Not stored.
    DocumentProperty<Matrix4f> MotionTransformation{*this, MotionTransformationId};

    /// The renderer's copy of `MotionTransformation`, taken once a frame.
    DocumentProperty<Matrix4f> LiveMotionTransformation{*this, LiveMotionTransformationId};

    // The plot adjustments, which act about the object's position.
    DocumentProperty<Matrix4f> PlotTopTransformation{*this, PlotTopTransformationId};
    DocumentProperty<Matrix4f> PlotFrontTransformation{*this, PlotFrontTransformationId};
    DocumentProperty<Matrix4f> PlotSectionTransformation{*this, PlotSectionTransformationId};

    ObjectKinds GetObjectKind() const { return m_objectKind; }
    bool IsPlotAdjustable() const { return m_isPlotAdjustable; }

    bool IsOnLockedLayer() const;
    bool CastsShadow() const { return AffectsLight.Get() && !Hidden.Get(); }
    Vector3f GetPosition() const { return Transformation.Get().GetTranslation(); }

    /// True too for an object without a layer.
    virtual bool IsIncludedBy(const FilterSet& filterSet) const;

    /// Adds the edits that the object supports and blocks. An override calls this one first.
    virtual void GetOperationFlags(OperationsMask& mask) const;

    /// Rounds half away from zero, to a step of the user's measuring system. Metres in, metres out.
    static float RoundToPrecision(float value, Precisions precision);

    // Copying. None of it records undo.

    std::unique_ptr<Selectable> Clone(Project*) const override { return nullptr; }

    /// An override calls this one, and copies its own part when `source` is of its own kind.
    virtual void CopyPropertiesFrom(const Object& source);

    /// Copies what survives when `source` is replaced by another model.
    virtual void CopyInstanceFrom(const Object& source, bool takeIdentity);

    // Patching. `universe` may be null.

    virtual void Patch(std::uint16_t /*channel*/, Universe* /*universe*/, std::uint16_t /*address*/,
                       bool /*undoable*/) {}
    virtual void Unpatch(bool /*undoable*/) {}

    // Placement

    virtual void Transform(TransformViews view, const Matrix4f& matrix, TransformModes mode, bool undoable);
    virtual void ResetPlotTransformation(TransformViews view, bool undoable);

    /// The adjustment of a plot view, or null for any other view.
    DocumentProperty<Matrix4f>* FindPlotTransformation(TransformViews view);
    const DocumentProperty<Matrix4f>* FindPlotTransformation(TransformViews view) const;

    /// `Model` for a direction that has no plot view, and `Orthographic` for a view that is no plot view.
    static TransformViews ToTransformView(PlotDirections direction);
    static PlotDirections ToPlotDirection(TransformViews view);

    /// `Transformation`, in plot space with the direction's adjustment. It leaves out the motion.
    Matrix4f GetViewTransformation(PlotDirections direction, ModelSpaces space, bool applyPlotAdjustment = true) const;

    /// The view transformation, then in live space the motion, then the query's matrix.
    Matrix4f GetExtentTransformation(const ExtentQuery& query) const;

    virtual Box3f GetExtent(const ExtentQuery&) const { return {}; }

    /// Delivers the lines and triangles of the object's body, in the object's space.
    virtual void EnumerateGeometry(GeometrySink&) const {}

    // Where a material's texture lies. The matrices and the bounds are in world space.

    virtual void TransformMaterialMapping(const Matrix4f&, bool /*undoable*/) {}
    virtual void SetMaterialMappingTransformation(const Matrix4f&, bool /*undoable*/) {}
    virtual void ResetMaterialMappingTransformation(bool /*undoable*/) {}
    virtual Box3f GetMaterialMappingExtent() const { return {}; }

    // Carrying

    /// How a motion fixture moves its load, without what its own carriers add.
    virtual Matrix4f GetCarrierMotion() const { return {}; }

    /// Whether `target` carries `start`, directly or through others.
    static bool IsInCarrierChain(const Object& start, const Object& target);

    /// Whether the chain of carriers above the object runs into a loop.
    static bool HasCarrierCycle(const Object& object);

    /// Links the carrier that a reader met by its identifier. False when that names no motion fixture.
    virtual bool ResolveMotionFixture(const Finder& objects);

    /// Takes over the carrier that `source` was read with and that has not been linked yet.
    void CopyPendingMotionFixture(const Object& source) { m_pendingMotionFixture = source.m_pendingMotionFixture; }

    /// A triangle of raw geometry, as the oldest files have it.
    struct StoredPolygon {
        Core::Types::Composite::Polygon3f Polygon;
        std::uint8_t EdgeBits = 0;
    };

    /// None for an element of another name, and on an error.
    static std::optional<StoredPolygon> ReadPolygon(StreamingContext& context, const BlockTree& element);

    bool WriteBlockTree(ProjectSerializationContext&, BlockTree&) const override { return false; }

    void Dump(const String& source, std::uint16_t indent) const override;
    void Accept(ProjectVisitor& visitor) override;

    void Attach(DocumentNode* parent, bool fromUndo) override;
    void NotifyChanged(PropertyId id, ChangeFlags flags) override;
    void OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;

protected:
    enum class PlotAdjustable : bool { No, Yes };

    Object(ObjectKinds objectKind, PlotAdjustable plotAdjustable, Project* project, NodeKind nodeKind);

    /// The body of a class's `Clone`.
    template <typename Class>
    std::unique_ptr<Class> CloneAs(Project* project) const {
        auto clone = std::make_unique<Class>(project);
        clone->CopyPropertiesFrom(*this);
        return clone;
    }

    /// Announces a change of the appearance and, if the object casts a shadow, of that too.
    void NotifyShapeChanged(ChangeFlags flags);

    // The block with which the stored forms of every class begin. The readers return whether they replaced an unusable
    // transformation by the identity.

    bool ReadObjectPart(StreamingContext& context, StreamReader& reader);
    bool ReadObjectPart(StreamingContext& context, const BlockTree& element);
    void WriteObjectPart(StreamingContext& context, StreamWriter& writer) const;
    void WriteObjectPart(StreamingContext& context, BlockTree& element) const;

    /// The two kind codes, which `Selectable::ReadStream` has read by the time it calls a class's reader.
    void WriteStreamHeader(StreamWriter& writer) const;

private:
    bool HasUsableCarrier() const;
    void UpdateMotionTransformation();
    void NotifyDerivedChanges(PropertyId id, ChangeFlags flags);
    void CopyReferencesFrom(const Object& source);
    bool RepairTransformation();

    Uuid m_pendingMotionFixture;
};

inline Object* Selectable::AsObject() {
    return IsGroup() ? nullptr : static_cast<Object*>(this);
}

inline const Object* Selectable::AsObject() const {
    return IsGroup() ? nullptr : static_cast<const Object*>(this);
}

} // namespace Model::Base
