/*
 * Sets the process-wide state that audit records draw on and reads finished records back, so that
 * tests can compare them piece by piece. Prepare stores the same constants that BaseKeys later
 * turns into expected text, so a value changed in one place has to change in the other. ReadRun
 * calls Parse on each record of one event and judges them together.
 */
#include "library/gui/log/auditfixture.h"

#include "core/lib/registry.h"
#include "gui/log/cef.h"
#include "network/messagedispatcher.h"
#include "resources/translations/translations.h"
#include "support/applicationidentity.h"

#include <QTranslator>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <regex>
#include <sstream>

namespace auditfixture {
void Prepare(QTranslator& translator)
{
    testsupport::SetApplicationIdentity();
    translations::Install(translator);
    MessageDispatcher::setServerName(ServerName);
    MessageDispatcher::setServerPort(ServerPort);
    MessageDispatcher::setSessionId(SessionId);
    TheRegistry::instance()->setUserId(UserId);
}

void SetAudits(std::uint32_t audits)
{
    TheRegistry::instance()->setUserAudits(audits);
}

std::uint32_t Bit(int bit)
{
    return std::uint32_t(1) << bit;
}

std::map<std::string, std::string> ProcessKeys()
{
    std::map<std::string, std::string> keys{{"spid", std::to_string(::getpid())}};
    utsname name{};
    // A lookup that fails leaves its key out instead of storing an empty text.
    if (::uname(&name) == 0) {
        keys["shost"] = name.nodename;
    }
    if (passwd const* user = ::getpwuid(::geteuid())) {
        keys["suser"] = user->pw_name;
    }
    return keys;
}

std::map<std::string, std::string> BaseKeys()
{
    auto keys = ProcessKeys();
    keys["dpt"] = std::to_string(ServerPort);
    keys["dst"] = ServerName;
    keys["duid"] = std::to_string(UserId);
    keys["externalId"] = std::to_string(SessionId);
    return keys;
}

ParsedRecord Parse(std::string const& record)
{
    ParsedRecord parsed;
    std::size_t start = 0;
    // With fewer than seven bars the fields found so far are dropped, so callers can test
    // header.empty().
    for (int field = 0; field < 7; ++field) {
        const std::size_t bar = record.find('|', start);
        if (bar == std::string::npos) {
            return ParsedRecord();
        }
        parsed.header.push_back(record.substr(start, bar - start));
        start = bar + 1;
    }
    // A key is a word followed by an unescaped "=" at the start of the
    // extension or after a blank; escaped values never hold one.
    const std::string extension = record.substr(start);
    static const std::regex key("(^| )([A-Za-z0-9]+)=");
    std::vector<std::pair<std::string, std::size_t>> found;
    for (auto it = std::sregex_iterator(extension.begin(), extension.end(), key); it != std::sregex_iterator(); ++it) {
        // Stores where the value starts. In "cn1=42 cnt=1" the starts are 4 and 11, and the first
        // value ends at 11 - 3 - 2 = 6, before the blank and the next key.
        found.emplace_back((*it)[2].str(), static_cast<std::size_t>(it->position(2) + it->length(2) + 1));
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::size_t end =
            i + 1 < found.size() ? found[i + 1].second - found[i + 1].first.size() - 2 : extension.size();
        parsed.pairs[found[i].first] = extension.substr(found[i].second, end - found[i].second);
        parsed.keyOrder.push_back(found[i].first);
    }
    return parsed;
}
RecordRun ReadRun(std::vector<std::string> const& records, std::string const& listKey)
{
    RecordRun run;
    run.alike = !records.empty();
    ParsedRecord first;
    for (std::string const& record : records) {
        ParsedRecord parsed = Parse(record);
        auto const list = parsed.pairs.find(listKey);
        // An unusable record spoils the run but does not end it; its numbers and count are left
        // out.
        if (parsed.header.empty() || list == parsed.pairs.end() || record.size() > cef::MaxRecordBytes) {
            run.alike = false;
            continue;
        }
        std::size_t count = 0;
        std::istringstream numbers(list->second);
        for (std::string number; std::getline(numbers, number, ',');) {
            // std::stoul skips the blank that follows a comma, and throws on text without a
            // number.
            run.numbers.push_back(static_cast<std::uint32_t>(std::stoul(number)));
            ++count;
        }
        run.counts.push_back(count);
        // The list may differ between records, so it goes before the comparison; keyOrder still
        // holds its key.
        parsed.pairs.erase(list);
        if (first.header.empty()) {
            first = parsed;
        } else if (parsed.header != first.header || parsed.pairs != first.pairs || parsed.keyOrder != first.keyOrder) {
            run.alike = false;
        }
    }
    return run;
}
} // namespace auditfixture
