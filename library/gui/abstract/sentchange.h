#ifndef QUORVANE_GUI_ABSTRACT_SENTCHANGE_H
#define QUORVANE_GUI_ABSTRACT_SENTCHANGE_H

#include "core/lib/common.h"

#include <QScopedValueRollback>

#include <string>
#include <utility>

// What became of a change a window sent down the bus itself. The bus answers
// a request inside the emit that sends it, with the server's codes, or not
// at all when the exchange broke off after the reply's header. Unanswered,
// too, when no reply came: the server may have made the change or not.
struct SentChange
{
    enum class Outcome
    {
        Unanswered,
        Made,
        Refused,
    };

    Outcome outcome = Outcome::Unanswered;
    common::Ercode majorErcode = 0;
    common::Ercode minorErcode = 0;
    // The reply to a refusal, which may give the server's reasons.
    std::string reply;

    bool made() const { return outcome == Outcome::Made; }
};

// The change a window has on its way down the bus. Every window receives
// every reply, the answers to other windows' requests included; the one that
// echoes this window's request while its emit runs is this window's. The
// window learns the outcome once the emit has returned, where a box may
// open, rather than from the reply, which arrives while the bus delivers.
class SentChanges
{
public:
    // Runs `deliver`, which emits the request down the bus, and gives what
    // became of it. A change sent while the bus answers another one is
    // followed on its own.
    template <typename Deliver>
    SentChange send(common::Opcode majorOpcode,
                    common::Opcode minorOpcode,
                    std::string const& request,
                    Deliver&& deliver)
    {
        InFlight sent{majorOpcode, minorOpcode, request, SentChange(), false};
        QScopedValueRollback<InFlight*> const flying(m_inFlight, &sent);
        std::forward<Deliver>(deliver)();
        return sent.answer;
    }

    // Takes a reply the window receives: when it is the first to echo the
    // change on its way, its outcome is noted.
    void take(common::Opcode majorOpcode,
              common::Opcode minorOpcode,
              std::string const& request,
              common::Ercode majorErcode,
              common::Ercode minorErcode,
              std::string const& reply);

private:
    struct InFlight
    {
        common::Opcode majorOpcode;
        common::Opcode minorOpcode;
        std::string const& request;
        SentChange answer;
        bool answered;
    };

    InFlight* m_inFlight = nullptr;
};

#endif
