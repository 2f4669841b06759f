/*
 * Declares a QObject that pairs a deliver signal with a virtual receive slot for each of three
 * message kinds: events, replies and requests. The base class links no slot to a signal, so a
 * message that arrives goes no further unless an override emits one. QObject stands first among
 * the bases, as moc requires.
 */
#ifndef QUORVANE_GUI_ABSTRACT_COMPONENT_H
#define QUORVANE_GUI_ABSTRACT_COMPONENT_H

#include "gui/abstract/icomponent.h"

#include <QObject>

// An end point of the bus: it can send in every direction and drops whatever
// it receives until a subclass gives a receive slot something to do.
class Component : public QObject, public IComponent
{
    Q_OBJECT

public:
    explicit Component(QObject* parent = nullptr);

signals:
    // A queued connection copies the arguments, so their types must be known to Qt's meta-type
    // system; a direct one passes the caller's string by reference, valid just during the call.
    void deliverEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode = common::NoEv,
                      std::string const& event = std::string());
    // The request's opcodes and text travel with the outcome, so a receiver can tell what was
    // asked without remembering it.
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
    // Default arguments follow the static type of the call, not the override that runs, so an
    // override should repeat these.
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;
};

#endif
