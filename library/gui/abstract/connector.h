/*
 * Declares a relay whose receive slots are each answered by the deliver signal of the same kind.
 * The class itself enforces no direction: which neighbour is above and which below follows from
 * how its signals and slots are connected outside it. A message relayed while nothing is connected
 * to the signal is simply gone, since nothing is stored.
 */
#ifndef QUORVANE_GUI_ABSTRACT_CONNECTOR_H
#define QUORVANE_GUI_ABSTRACT_CONNECTOR_H

#include "gui/abstract/icomponent.h"

#include <QObject>

// A segment of the bus that passes everything on unchanged: requests from
// above go further down, replies and events from below go further up.
class Connector : public QObject, public IComponent
{
    Q_OBJECT

public:
    explicit Connector(QObject* parent = nullptr);

signals:
    void deliverEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode = common::NoEv,
                      std::string const& event = std::string());
    // Error codes default to NoEr, so a reply emitted with opcodes alone reads as one without an
    // error, with empty request and reply texts.
    void deliverReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode = common::NoOp,
                      std::string const& request = std::string(),
                      common::Ercode const majorErcode = common::NoEr,
                      common::Ercode const minorErcode = common::NoEr,
                      std::string const& reply = std::string());
    void deliverRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string());

public slots:
    void receiveEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode = common::NoEv,
                      std::string const& event = std::string()) override;
    void receiveReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode = common::NoOp,
                      std::string const& request = std::string(),
                      common::Ercode const majorErcode = common::NoEr,
                      common::Ercode const minorErcode = common::NoEr,
                      std::string const& reply = std::string()) override;
    // A subclass can override this to filter or change requests, but must then emit deliverRequest
    // or call this version, or the request stops here.
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;
};

#endif
