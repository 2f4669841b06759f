#ifndef QUORVANE_CLIENT_COMPONENT_SERVERCOMPONENT_H
#define QUORVANE_CLIENT_COMPONENT_SERVERCOMPONENT_H

#include "component/abstractservercomponent.h"

// Serves the server operations that windows send down the bus. Beyond the
// plain exchange it fills the registry and the session key at log-on, merges
// the user's recipient rows into the messages of other authors, and turns an
// update or delete of another author's message into one of the user's own
// recipient row, answered with the reply type that was asked for. Operations
// that no window sends down the bus get no answer at all.
class ServerComponent : public AbstractServerComponent
{
    Q_OBJECT

public:
    explicit ServerComponent(QObject* parent = nullptr);

public slots:
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;

private:
    void authenticateUserRequestHandler(common::Opcode const majorOpcode,
                                        common::Opcode const minorOpcode,
                                        std::string const& request);
    void selectMessageRequestHandler(common::Opcode const majorOpcode,
                                     common::Opcode const minorOpcode,
                                     std::string const& request);
    void updateMessageRequestHandler(common::Opcode const majorOpcode,
                                     common::Opcode const minorOpcode,
                                     std::string const& request);
    void deleteMessageRequestHandler(common::Opcode const majorOpcode,
                                     common::Opcode const minorOpcode,
                                     std::string const& request);
};

#endif
