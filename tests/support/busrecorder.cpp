/*
 * Turns bus traffic into text entries that a test can compare. Each receive method appends one
 * entry to the caller's list, so recorders given the same list leave a common order of arrival.
 * Nothing arrives through signals until a connection is made, for which attachAbove wires both
 * directions.
 */
#include "support/busrecorder.h"

// The journal is held by reference, so it must outlive the recorder.
BusRecorder::BusRecorder(QString name, QStringList& journal, QObject* parent)
    : Component(parent)
    , m_name(std::move(name))
    , m_journal(journal)
{
}

void BusRecorder::receiveEvent(common::Evcode const majorEvcode,
                               common::Evcode const minorEvcode,
                               std::string const& event)
{
    // Chained arg calls fill the lowest marker left, so the event text goes last: a "%1" inside it
    // stays as it is.
    m_journal << QStringLiteral("%1 event %2 %3 %4")
                     .arg(m_name)
                     .arg(majorEvcode)
                     .arg(minorEvcode)
                     .arg(QString::fromStdString(event));
}

void BusRecorder::receiveReply(common::Opcode const majorOpcode,
                               common::Opcode const minorOpcode,
                               std::string const& request,
                               common::Ercode const majorErcode,
                               common::Ercode const minorErcode,
                               std::string const& reply)
{
    m_journal << QStringLiteral("%1 reply %2 %3 %4 %5 %6 %7")
                     .arg(m_name)
                     .arg(majorOpcode)
                     .arg(minorOpcode)
                     .arg(QString::fromStdString(request))
                     .arg(majorErcode)
                     .arg(minorErcode)
                     .arg(QString::fromStdString(reply));
}

void BusRecorder::receiveRequest(common::Opcode const majorOpcode,
                                 common::Opcode const minorOpcode,
                                 std::string const& request)
{
    // fromStdString decodes UTF-8, so bytes invalid in it become replacement characters and
    // differing binary requests can give equal entries.
    m_journal << QStringLiteral("%1 request %2 %3 %4")
                     .arg(m_name)
                     .arg(majorOpcode)
                     .arg(minorOpcode)
                     .arg(QString::fromStdString(request));
}

bool BusRecorder::attachAbove(QObject const* connector)
{
    // These connects match signatures as text at run time, so a misspelt type yields false, not a
    // build error. The && stops at the first failure, leaving earlier connections in place.
    return connect(connector, SIGNAL(deliverEvent(common::Evcode, common::Evcode, std::string)), this,
                   SLOT(receiveEvent(common::Evcode, common::Evcode, std::string)))
        && connect(connector,
                   SIGNAL(deliverReply(common::Opcode, common::Opcode, std::string, common::Ercode, common::Ercode,
                                       std::string)),
                   this,
                   SLOT(receiveReply(common::Opcode, common::Opcode, std::string, common::Ercode, common::Ercode,
                                     std::string)))
        && connect(this, SIGNAL(deliverRequest(common::Opcode, common::Opcode, std::string)), connector,
                   SLOT(receiveRequest(common::Opcode, common::Opcode, std::string)));
}
