#pragma once

#include "Core/Types/Color.h"
#include "Model/Base/Fixtures/FixtureController.h"
#include "Model/Base/Fixtures/FixtureFeature.h"
#include "Model/Base/Fixtures/LibraryItem.h"
#include "Model/Base/Scene/Objects/Object.h"
#include "Model/Plots/SymbolInformation.h"
#include "Model/RealTime/Mechanical.h"

namespace Model::Base {

/// The stored codes of the classes of fixtures.
enum class FixtureKinds : std::uint8_t { LightingFixture = 0, MotionFixture = 1, WaterJet = 2, LightingShape = 3 };

/// An object that DMX drives. Its controllers turn levels into commands for its mechanics, which are simulated while it
/// is attached and its layer allows it. A subclass turns their state into what is drawn, in `OnMechanicsChanged`.
///
/// It needs the document lock, but for `ApplyControlValue` and the mechanics.
class Fixture : public Object, public LibraryItem, protected RealTime::MechanicalHandler {
public:
    using Control = RealTime::Control;
    using Feature = FixtureFeature;

    static constexpr PropertyId MakeId = 0xD0001;
    static constexpr PropertyId NameId = 0xD0002;
    static constexpr PropertyId RevisionId = 0xD0003;
    static constexpr PropertyId WeightId = 0xD0004;
    static constexpr PropertyId ChannelId = 0xD0005;
    static constexpr PropertyId CircuitId = 0xD0006;
    static constexpr PropertyId PurposeId = 0xD0007;
    static constexpr PropertyId PlotSymbolId = 0xD0008;
    static constexpr PropertyId PlotSymbolScaleId = 0xD0009;
    static constexpr PropertyId ConsoleIdentifierId = 0xD000A;
    static constexpr PropertyId ConsoleStatus1Id = 0xD000B;
    static constexpr PropertyId ConsoleStatus2Id = 0xD000C;
    static constexpr PropertyId ExternalIdentifierId = 0xD000D;
    static constexpr PropertyId ControllersId = 0xD000E;

    static constexpr std::uint32_t NoConsoleIdentifier = 0xFFFFFFFF;

    DocumentProperty<String> Make{*this, MakeId};
    DocumentProperty<String> Name{*this, NameId};
    DocumentProperty<std::int32_t> Revision{*this, RevisionId}; ///< `LibraryRevision`, for display. Not stored.
    DocumentProperty<float> Weight{*this, WeightId};            ///< Kilograms.
    DocumentProperty<std::int32_t> Channel{*this, ChannelId};   ///< The number on the console, and no DMX address.
    DocumentProperty<String> Circuit{*this, CircuitId};
    DocumentProperty<String> Purpose{*this, PurposeId};
    DocumentProperty<Ref<Plots::PlotSymbol>> PlotSymbol{*this, PlotSymbolId}; ///< May be null.
    DocumentProperty<float> PlotSymbolScale{*this, PlotSymbolScaleId, 1.0f};
    DocumentProperty<std::uint32_t> ConsoleIdentifier{*this, ConsoleIdentifierId, NoConsoleIdentifier};

    // What the linked console last reported. Not stored.
    DocumentProperty<bool> ConsoleStatus1{*this, ConsoleStatus1Id};
    DocumentProperty<bool> ConsoleStatus2{*this, ConsoleStatus2Id};

    DocumentProperty<String> ExternalIdentifier{*this, ExternalIdentifierId};
    DocumentNodeList<FixtureController> Controllers{*this, ControllersId};

    /// Null for anything else.
    static Fixture* From(Selectable& selectable);
    static const Fixture* From(const Selectable& selectable);

    FixtureKinds GetFixtureKind() const { return m_fixtureKind; }

    RealTime::Mechanical& GetMechanical() { return m_mechanical; }
    const RealTime::Mechanical& GetMechanical() const { return m_mechanical; }

    /// The make and the name.
    String GetTypeName() const;

    // Both join what each controller has with commas.
    String GetPatchText(bool includeUnpatched) const;
    String GetActiveModeNames() const;

    /// Appends, without undo, an unpatched controller whose first mode is active.
    FixtureController& AddController(std::vector<FixtureControllerMode> modes);

    // From DMX to the mechanics.

    /// Applies a command at a DMX value within its range. It runs on the thread that delivers the levels, under a
    /// controller's lock, so an override never waits for the document lock and announces nothing.
    virtual RealTime::ControlResult ApplyControlValue(const FixtureControllerCommand& command, std::uint16_t dmxValue);

    /// Puts the mechanics at home.
    virtual void ResetMechanicalState();

    /// Has every controller decode its channels afresh.
    virtual void ReapplyControllers();

    /// The fixture's layer has stopped simulating it.
    virtual void ClearRealTimeState() {}

    virtual void ConnectVideoStream() {}

    // Control by hand. `feedback`, which may be null, takes the levels in place of the universe.

    /// Adds what the fixture can do to `set`.
    virtual void BuildControlSet(FixtureControlSet& /*set*/) const {}

    /// The highest index that a feature takes.
    virtual std::size_t GetFeatureLastIndex(Feature) const { return 0; }

    /// The colour of an LED that is none of red, green and blue.
    virtual std::optional<Color> GetFeatureColor(Feature) const { return std::nullopt; }

    /// Here, the target of the feature's component, as the mechanics hold it.
    virtual std::optional<float> GetMechanicalValue(Feature feature, std::size_t index) const;

    /// How `SetFeatureValue` without `direct` sets a feature when it tries the controllers before anything else: it
    /// passes `Request` and `ToControlValue(value)` to `SetControlValue`, and does nothing more when that succeeds.
    struct FeatureControl {
        RealTime::MechanicalCommand Request;
        bool IsAxis = false; ///< The value goes from -1..1 to 0..1.

        float ToControlValue(float value) const { return IsAxis ? value * 0.5f + 0.5f : value; }
        bool operator==(const FeatureControl&) const = default;
    };

    /// None for a feature that takes another way. It depends on the class and the arguments alone.
    virtual std::optional<FeatureControl> GetFeatureControl(Feature, std::size_t /*index*/) const {
        return std::nullopt;
    }

    /// False for a feature that the class does not have. With `direct`, some features bypass the controllers.
    virtual bool SetFeatureValue(Feature, std::size_t /*index*/, float /*value*/, bool /*direct*/,
                                 UniverseFeedbackBuffer* /*feedback*/) {
        return false;
    }

    /// Writes levels through the first patched controller that has the control. False when there is none, or when it
    /// cannot encode the value.
    bool SetControlValue(const RealTime::MechanicalCommand& request, float value,
                         UniverseFeedbackBuffer* feedback = nullptr);

    /// The controller through which `SetControlValue` writes the request, or null.
    FixtureController* FindControllerFor(const RealTime::MechanicalCommand& request);

    /// The `EmitterParameters::LedFlags` that the commands of all modes call for in a cell, counted from 1.
    std::uint16_t GetControlFlags(std::uint16_t cell) const;

    /// The colour mode that the first controller with one gives an emitter, or `None`. `cell` counts from 0.
    RealTime::CommandMode GetCellMode(std::size_t cell, std::size_t selector = 0) const;

    // On plots.

    virtual Plots::SymbolInformation GetSymbolInformation(PlotDirections direction) const;
    virtual Matrix4f GetSymbolRotation(PlotDirections direction) const;

    /// Where the tail of the label ends, from the symbol's origin. `matrix` follows `Transformation`.
    virtual Vector3f GetTailAnchor(PlotDirections direction, const Matrix4f& matrix) const;

    /// The bounds of the fixture's body under `matrix`.
    virtual Box3f GetBodyBounds(const Matrix4f& /*matrix*/) const { return {}; }

    /// From the symbol's plane to the world, in one of the three plot directions. `style` may be null.
    Matrix4f GetSymbolTransformation(PlotDirections direction, const Plots::PlotStyle* style) const;

    /// That of the plot symbol, and so empty outside the plots.
    Box3f GetExtent(const ExtentQuery& query) const override;

    /// Appends copies of the controllers of `source`.
    void CopyPropertiesFrom(const Object& source) override;
    void CopyInstanceFrom(const Object& source, bool takeIdentity) override;

    /// False too when every controller is patched to a universe outside the set.
    bool IsIncludedBy(const FilterSet& filterSet) const override;
    void GetOperationFlags(OperationsMask& mask) const override;

    /// Patches the first controller.
    void Patch(std::uint16_t channel, Universe* universe, std::uint16_t address, bool undoable) override;
    void Unpatch(bool undoable) override;

    void Accept(ProjectVisitor& visitor) override;
    void Attach(DocumentNode* parent, bool fromUndo) override;
    void Detach(bool fromUndo) override;
    void NotifyChanged(PropertyId id, ChangeFlags flags) override;
    void OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;
    void OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override;

    /// Both read a fixture of any class, and give null without an error for one that they do not know. The stream
    /// stands at the fixture kind.
    static std::unique_ptr<Fixture> ReadObject(ProjectDeserializationContext& context, StreamReader& reader,
                                               Project* project);
    static std::unique_ptr<Fixture> ReadElement(ProjectDeserializationContext& context, const BlockTree& element,
                                                Project* project);

protected:
    Fixture(FixtureKinds fixtureKind, PlotAdjustable plotAdjustable, Project* project, NodeKind nodeKind);

    /// `SetControlValue`, or failing that straight to the mechanics.
    void DriveControl(const RealTime::MechanicalCommand& request, float value, UniverseFeedbackBuffer* feedback);

    /// Adds what the active modes of the controllers can do.
    void AddControllersTo(FixtureControlSet& set, const FixtureControlSet::Scaling& scaling = {}) const;

    // The object part and then the fixture's, with which the stored forms of every class begin. The readers return what
    // `ReadObjectPart` does.
    bool ReadFixturePart(StreamingContext& context, StreamReader& reader);
    bool ReadFixturePart(StreamingContext& context, const BlockTree& element);
    void WriteFixturePart(StreamingContext& context, StreamWriter& writer, bool withPatch = true) const;
    void WriteFixturePart(StreamingContext& context, BlockTree& element, bool withPatch = true) const;

    /// The three kind codes, which have been read by the time that `ReadObject` calls a class's reader.
    void WriteStreamHeader(StreamWriter& writer) const;

private:
    void UpdateSimulationState();
    void StampFixtureChange();

    const FixtureKinds m_fixtureKind;
    RealTime::Mechanical m_mechanical;
};

} // namespace Model::Base
