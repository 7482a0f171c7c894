/*
 * Forward-declares project, plot, report and wizard classes by namespace, so that a header can
 * name them in pointers, references and smart pointers without including their definitions. Code
 * that creates or destroys one of them, or calls its methods, must include the header of that
 * class, as the type is still incomplete here.
 */
#pragma once

// The classes that a project lists or that its visitors meet.

namespace Model::Base {
class Annotation;
class Camera;
class CameraPosition;
class Filter;
class FilterSet;
class Fixture;
class FrameList;
class Gobo;
class Group;
class Layer;
class LightingFixture;
class LightingFixtureWheel;
class LightingShape;
class Material;
class Measure;
class MotionFixture;
class Object;
class ReportItem;
class Scene;
class Selectable;
class SimulatorView;
class Smoke;
class Snapshot;
class Static;
class Symbol;
class TextureGenerator;
class Truss;
class Universe;
class VideoInput;
class VideoPlayer;
class WaterJetFixture;
} // namespace Model::Base

namespace Model::Plots {
class Plot;
class PlotItem;
class PlotLayerKey;
class PlotStyle;
class PlotView;
} // namespace Model::Plots

namespace Model::Reports {
class Report;
} // namespace Model::Reports

namespace Model::Wizards {
class Actor;
class Arch;
class BlackBox;
class Box;
class Curtain;
class Cylinder;
class CylinderHull;
class FlatScreen;
class Panel;
class Proscenium;
class Speaker;
class SphereHull;
class StageDeck;
class Staircase;
class Triangle;
class Wizard;
} // namespace Model::Wizards
