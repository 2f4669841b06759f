#ifndef QUORVANE_GUI_ABSTRACT_ABSTRACTVIEWWINDOW_H
#define QUORVANE_GUI_ABSTRACT_ABSTRACTVIEWWINDOW_H

#include "gui/abstract/icomponent.h"
#include "gui/abstract/sentchange.h"

#include <QMainWindow>

#include <string>
#include <utility>

namespace google::protobuf {
class MessageLite;
}

// A top-level window on the component bus. Its view manager links the bus's
// replies and events to the receive slots and the window's deliverRequest to
// the bus. Everything a request causes, the reply to every window included,
// happens before the window's emit returns, so a window must be consistent
// before it emits.
class AbstractViewWindow : public QMainWindow, public IComponent
{
    Q_OBJECT

public:
    explicit AbstractViewWindow(QWidget* parent);
    ~AbstractViewWindow() override;

signals:
    void deliverEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode = common::NoEv,
                      std::string const& event = std::string());
    void deliverReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode = common::NoOp,
                      std::string const& request = std::string(),
                      common::Ercode const majorErcode = common::NoEr,
                      common::Ercode const minorErcode = common::NoEr,
                      std::string const& reply = std::string());
    void deliverRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string());

protected slots:
    void receiveEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode = common::NoEv,
                      std::string const& event = std::string()) override;
    // Every reply that did not succeed: a server or database error, no reply
    // at all, or a reply with only one of its two codes at success.
    virtual void receiveError(common::Opcode const majorOpcode,
                              common::Opcode const minorOpcode,
                              std::string const& request,
                              common::Ercode const majorErcode,
                              common::Ercode const minorErcode,
                              std::string const& reply);
    // Notes what became of the window's change on its way, then hands the
    // reply to handleReply; no window sees a reply before the change does.
    void receiveReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode = common::NoOp,
                      std::string const& request = std::string(),
                      common::Ercode const majorErcode = common::NoEr,
                      common::Ercode const minorErcode = common::NoEr,
                      std::string const& reply = std::string()) final;
    virtual void processReply(common::Opcode const majorOpcode,
                              common::Opcode const minorOpcode = common::NoOp,
                              std::string const& request = std::string(),
                              std::string const& reply = std::string());
    // Windows receive no requests; the slot is never linked.
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;

protected:
    // Sorts a reply: success (1, 1) to processReply, anything else to
    // receiveError.
    virtual void handleReply(common::Opcode majorOpcode,
                             common::Opcode minorOpcode,
                             std::string const& request,
                             common::Ercode majorErcode,
                             common::Ercode minorErcode,
                             std::string const& reply);
    // Sends a record down the bus; false, sending nothing, when it cannot be
    // serialized.
    bool sendRequest(common::Opcode majorOpcode,
                     common::Opcode minorOpcode,
                     google::protobuf::MessageLite const& request);
    // Sends a change as sendRequest does and gives what became of it once
    // the bus has returned. A record that cannot be serialized is not sent
    // and counts as unanswered.
    SentChange sendChange(common::Opcode majorOpcode,
                          common::Opcode minorOpcode,
                          google::protobuf::MessageLite const& request);
    // The same for a change already serialized.
    SentChange sendChange(common::Opcode majorOpcode, common::Opcode minorOpcode, std::string const& request);
    // The same for a change that `deliver` emits down the bus its own way.
    template <typename Deliver>
    SentChange sendChange(common::Opcode majorOpcode,
                          common::Opcode minorOpcode,
                          std::string const& request,
                          Deliver&& deliver)
    {
        return m_sentChanges.send(majorOpcode, minorOpcode, request, std::forward<Deliver>(deliver));
    }

private:
    // The change on its way down the bus.
    SentChanges m_sentChanges;
};

#endif
