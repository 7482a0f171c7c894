#pragma once

// The classes of the project's lists.

#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Base/Fixtures/Filter.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Fixtures/Gobo.h"
#include "Model/Base/Project/Media/Snapshot.h"
#include "Model/Base/Project/Media/VideoInput.h"
#include "Model/Base/Project/Media/VideoPlayer.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Project/Scene.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Cameras/CameraPosition.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Objects/Selectable.h"
#include "Model/Plots/Plot.h"
#include "Model/Plots/PlotStyle.h"
#include "Model/Reports/Report.h"
