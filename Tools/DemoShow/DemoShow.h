#pragma once

#include "Model/Base/Project/Project.h"

#include <memory>

namespace Tools::DemoShow {

/// The concert that a new user sees first; Docs/DemoShow.md describes it. The snapshots have no thumbnails.
std::unique_ptr<Model::Base::Project> CreateDemoShow();

} // namespace Tools::DemoShow
