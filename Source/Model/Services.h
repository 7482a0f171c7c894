#pragma once

namespace Application {
class Configuration;
}

namespace Communication::Base {
class Manager;
}

namespace Library {
class Table;
}

namespace Model::Base {
class Resources;
}

namespace Model::RealTime {
class Manager;
}

namespace Model {

/// What the model uses of the program around it. A test or a tool leaves out what it does not need, so the model bears
/// a null in any of them. Texts come from `Translate`.
struct Services {
    Application::Configuration* Configuration = nullptr;
    Communication::Base::Manager* CommunicationManager = nullptr;
    const Library::Table* LibraryTable = nullptr;
    const Base::Resources* Resources = nullptr;
    RealTime::Manager* RealTimeManager = nullptr;
};

/// Any thread may ask.
const Services& GetServices();

/// Puts a record in force for as long as it lives, which must be longer than every project that is made meanwhile.
///
///     const ServicesScope services({.CommunicationManager = manager.get()});
class [[nodiscard]] ServicesScope {
public:
    explicit ServicesScope(const Services& services);
    ~ServicesScope();

    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

private:
    Services m_services;
    const Services* m_outer;
};

} // namespace Model
