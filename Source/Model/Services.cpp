/*
 * Keeps one pointer for the whole process to the record in force, which starts as one of nulls.
 */
#include "Model/Services.h"

#include <atomic>

namespace Model {

namespace {

constexpr Services NoServices;
constinit std::atomic<const Services*> ServicesInForce = &NoServices;

} // namespace

const Services& GetServices() {
    return *ServicesInForce;
}

// `m_services` is declared first, so the copy is complete before its address is published.
ServicesScope::ServicesScope(const Services& services)
    : m_services(services), m_outer(ServicesInForce.exchange(&m_services)) {}

// Nested scopes must end in reverse order, or an ended scope's record comes back into force.
ServicesScope::~ServicesScope() {
    ServicesInForce = m_outer;
}

} // namespace Model
