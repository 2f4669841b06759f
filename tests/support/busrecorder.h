#ifndef QUORVANE_TESTS_SUPPORT_BUSRECORDER_H
#define QUORVANE_TESTS_SUPPORT_BUSRECORDER_H

#include "gui/abstract/component.h"

#include <QStringList>

// A bus part for tests that writes every delivery it receives into a shared
// journal as one line ("<name> request|reply|event <arguments>"), so a test
// can check what arrived where, and in which order.
class BusRecorder : public Component
{
    Q_OBJECT

public:
    BusRecorder(QString name, QStringList& journal, QObject* parent = nullptr);

    void receiveEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode,
                      std::string const& event) override;
    void receiveReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode,
                      std::string const& request,
                      common::Ercode const majorErcode,
                      common::Ercode const minorErcode,
                      std::string const& reply) override;
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode,
                        std::string const& request) override;

    // Attaches this recorder above `connector` as a window is attached: it
    // receives the connector's events and replies and sends requests into it.
    bool attachAbove(QObject const* connector);

private:
    QString const m_name;
    QStringList& m_journal;
};

#endif
