/*
 * Drives a sender script over its pipe: the constructor starts it and blocks until it answers, and
 * each later call writes one line of text. A script that does not start or answers anything else
 * leaves the console not ready, and then those calls do nothing.
 */
#include "Tests/Support/Network/OlaConsole.h"

#include "Tests/Support/Folders.h"
#include "Tests/Support/OutsideTools.h"

namespace Tests {
namespace {

String ScriptArguments(const String& protocol, std::optional<int> artNetSubNet, OlaConsole::Cables cable) {
    String arguments = protocol;
    // Sub-net 3 without a cable gives "artnet 3 unplugged"; with no sub-net, the second word is
    // "unplugged" itself.
    if (artNetSubNet)
        arguments += Format(" {0}", *artNetSubNet);
    if (cable == OlaConsole::Cables::Unplugged)
        arguments += " unplugged";
    return arguments;
}

} // namespace

OlaConsole::OlaConsole(const String& protocol, std::optional<int> artNetSubNet, Cables cable)
    : m_script(Core::AsyncProcess::Start(nullptr, PathString(RepositoryFolder() / "Scripts/ola-console.sh"),
                                         ScriptArguments(protocol, artNetSubNet, cable))) {
    const ByteVector ready = ByteBuilder().Text("ready\n").Bytes();
    // The buffer is exactly as long as the expected line, six bytes, so the comparison covers the
    // whole answer.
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

void OlaConsole::Plug() {
    if (m_isReady)
        m_script->Write(ByteBuilder().Text("plug\n"));
}

void OlaConsole::Unplug() {
    if (m_isReady)
        m_script->Write(ByteBuilder().Text("unplug\n"));
}

} // namespace Tests
