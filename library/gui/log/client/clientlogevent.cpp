/*
 * Adds the keys that the client's audit records share. The constructor fills the header and the
 * placement keys, so server, user and session are those of the moment the event is created. The
 * other methods are steps for the derived classes: parse and check the input, then add numbered
 * value keys, each with a "Label" partner.
 */
#include "gui/log/client/clientlogevent.h"

#include "core/lib/registry.h"
#include "gui/log/client/auditedid.h"
#include "gui/log/client/auditedrecord.h"
#include "network/messagedispatcher.h"

#include <ace/INET_Addr.h>

#include <QCoreApplication>

ClientLogEvent::ClientLogEvent(QObject* parent)
    : LogEvent(parent)
{
    // Read when the event is created, so the application has to set its organization, name and
    // version before the first event.
    m_cefDeviceVendor = QCoreApplication::organizationName().toStdString();
    m_cefDeviceProduct = QCoreApplication::applicationName().toStdString();
    m_cefDeviceVersion = QCoreApplication::applicationVersion().toStdString();
    addPlacementKeys();
}

ClientLogEvent::~ClientLogEvent() = default;

void ClientLogEvent::addPlacementKeys()
{
    addServerAddressKeys();
    // An id of 0 stands for no user, and likewise below for no session; the key is then left out
    // instead of naming a user 0.
    const std::uint32_t userId = TheRegistry::instance()->getUserId();
    if (userId != 0) {
        addKeyValuePair("duid", static_cast<unsigned>(userId));
    }
    const std::uint32_t sessionId = MessageDispatcher::getSessionId();
    if (sessionId != 0) {
        addKeyValuePair("externalId", static_cast<unsigned>(sessionId));
    }
}

void ClientLogEvent::addServerAddressKeys()
{
    // A name that does not resolve leaves the address out: a made-up
    // address in an audit record would point at the wrong machine.
    const std::string serverName = MessageDispatcher::getServerName();
    ACE_INET_Addr address;
    // AF_UNSPEC admits both IPv4 and IPv6 results. The lookup runs in this call, so creating an
    // event can wait for name resolution.
    if (serverName.empty()
        || address.set(static_cast<u_short>(MessageDispatcher::getServerPort()), serverName.c_str(), 1, AF_UNSPEC)
            != 0) {
        return;
    }
    int const port = address.get_port_number();
    if (port != 0) {
        addKeyValuePair("dpt", port);
    }
    // ACE resolves IPv4 names into IPv4-mapped IPv6 addresses; the record
    // names the IPv4 address the connection really goes to.
    if (address.is_ipv4_mapped_ipv6()) {
        // Replaces the mapped form by a plain IPv4 address, so that the text below has no
        // "::ffff:" prefix. The port is passed again because set() overwrites the whole address.
        address.set(static_cast<u_short>(port), address.get_ip_address());
    }
    char text[INET6_ADDRSTRLEN] = {};
    if (address.get_host_addr(text, sizeof text) && text[0] != '\0') {
        addKeyValuePair("dst", std::string(text));
    }
}

bool ClientLogEvent::isValid(AuditedId const& id)
{
    if (id.value != 0) {
        return true;
    }
    warn(id.invalidIdWarning);
    return false;
}

void ClientLogEvent::addIdPair(int index, AuditedId const& id)
{
    // Index 1 gives the keys "cn1" and "cn1Label".
    const std::string key = "cn" + std::to_string(index);
    addKeyValuePair(key, static_cast<unsigned>(id.value));
    addKeyValuePair(key + "Label", tr(id.labelKey).toStdString());
}

void ClientLogEvent::addTextPair(int index, char const* labelKey, std::string const& text)
{
    if (text.empty()) {
        return;
    }
    const std::string key = "cs" + std::to_string(index);
    // Only the text may be cut; its label is added as an ordinary pair.
    addCuttableTextPair(key, text);
    addKeyValuePair(key + "Label", tr(labelKey).toStdString());
}

void ClientLogEvent::addIdListPair(int index, char const* labelKey, std::vector<std::uint32_t> ids)
{
    if (ids.empty()) {
        return;
    }
    const std::string key = "cs" + std::to_string(index);
    addNumberListPair(key, std::move(ids));
    addKeyValuePair(key + "Label", tr(labelKey).toStdString());
}

bool ClientLogEvent::addIdKeys(AuditedRecord const& record)
{
    if (!isValid(record.id)) {
        return false;
    }
    // Index 1 is fixed here and in addNameKeys(), so a class that uses these helpers has to number
    // its further cn and cs keys from 2.
    addIdPair(1, record.id);
    return true;
}

void ClientLogEvent::addNameKeys(AuditedRecord const& record)
{
    addTextPair(1, record.nameLabelKey, record.name);
}

void ClientLogEvent::warn(char const* text)
{
    qWarning("%s", text);
}
