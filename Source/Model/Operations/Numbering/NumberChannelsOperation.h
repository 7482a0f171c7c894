#pragma once

namespace Model::Base {
class Project;
}

namespace Model::Operations {

/// Gives the selected fixtures console channels in the order in which they were selected, by the project's settings,
/// and moves the start on to the channel after the last. It is one edit.
struct NumberChannelsOperation {
    static void Run(Base::Project& project);
};

} // namespace Model::Operations
