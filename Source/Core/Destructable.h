#pragma once

namespace Core {

/// The base of objects that are owned, and so deleted, through a pointer that does not know their class.
class Destructable {
public:
    virtual ~Destructable() = default;

protected:
    Destructable() = default;
    Destructable(const Destructable&) = default;
    Destructable& operator=(const Destructable&) = default;
};

} // namespace Core
