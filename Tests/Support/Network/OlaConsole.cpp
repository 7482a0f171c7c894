#include "Tests/Support/Network/OlaConsole.h"

#include "Tests/Support/Folders.h"
#include "Tests/Support/OutsideTools.h"

namespace Tests {

OlaConsole::OlaConsole(const String& protocol, std::optional<int> artNetSubNet)
    : m_script(Core::AsyncProcess::Start(nullptr, PathString(RepositoryFolder() / "Scripts/ola-console.sh"),
                                         artNetSubNet ? Format("{0} {1}", protocol, *artNetSubNet) : protocol)) {
    const ByteVector ready = ByteBuilder().Text("ready\n").Bytes();
    ByteVector answer(ready.size());
    m_isReady = m_script && m_script->Read(answer) && answer == ready;
}

void OlaConsole::Set(int universe, const std::string& levels) {
    if (m_isReady)
        m_script->Write(ByteBuilder().Text(std::to_string(universe) + " " + levels + "\n"));
}

void OlaConsole::Set(const std::string& protocol, int universe, const std::string& levels) {
    if (m_isReady)
        m_script->Write(ByteBuilder().Text(protocol + " " + std::to_string(universe) + " " + levels + "\n"));
}

} // namespace Tests
