/*
 * Pairs the replies a window receives with the one request it has in flight and leaves the outcome
 * in the record that send() hands back.
 */
#include "gui/abstract/sentchange.h"

void SentChanges::take(common::Opcode majorOpcode,
                       common::Opcode minorOpcode,
                       std::string const& request,
                       common::Ercode majorErcode,
                       common::Ercode minorErcode,
                       std::string const& reply)
{
    if (!m_inFlight || m_inFlight->answered || m_inFlight->majorOpcode != majorOpcode
        || m_inFlight->minorOpcode != minorOpcode || m_inFlight->request != request) {
        return;
    }
    SentChange& answer = m_inFlight->answer;
    // Set on the first echo, so that a later identical reply stops at the test above and cannot
    // overwrite the outcome.
    m_inFlight->answered = true;
    answer.majorErcode = majorErcode;
    answer.minorErcode = minorErcode;
    // Both codes count: NoEr with some other minor code ends up as Refused.
    if (majorErcode == common::NoEr && minorErcode == common::NoEr) {
        answer.outcome = SentChange::Outcome::Made;
    } else if (majorErcode == common::ServiceNoReplyEr || (majorErcode == 0 && minorErcode == 0)) {
        // No reply came, or none that was read: the server may have made the
        // change or not.
        answer.outcome = SentChange::Outcome::Unanswered;
    } else {
        answer.outcome = SentChange::Outcome::Refused;
        answer.reply = reply;
    }
}
