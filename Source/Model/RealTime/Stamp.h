#pragma once

#include <cstdint>

namespace Model::RealTime {

/// A moment of the simulation in milliseconds. It wraps, so compare two by their unsigned difference.
using Stamp = std::uint32_t;

} // namespace Model::RealTime
