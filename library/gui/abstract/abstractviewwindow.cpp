/*
 * Sorts the replies that reach a window and sends its requests out as serialized bytes. A reply
 * goes first to m_sentChanges, then through handleReply to processReply or receiveError, whose
 * bodies here do nothing, so a subclass overrides what it needs. On the way out, sendRequest just
 * emits, while the sendChange overloads end in the header's template, which passes the emit to
 * m_sentChanges so that the caller gets the outcome back as a SentChange.
 */
#include "gui/abstract/abstractviewwindow.h"

#include <google/protobuf/message_lite.h>

AbstractViewWindow::AbstractViewWindow(QWidget* parent)
    : QMainWindow(parent)
{
}

AbstractViewWindow::~AbstractViewWindow() = default;

void AbstractViewWindow::receiveEvent(common::Evcode const, common::Evcode const, std::string const&)
{
}

void AbstractViewWindow::receiveError(common::Opcode const,
                                      common::Opcode const,
                                      std::string const&,
                                      common::Ercode const,
                                      common::Ercode const,
                                      std::string const&)
{
}

void AbstractViewWindow::receiveReply(common::Opcode const majorOpcode,
                                      common::Opcode const minorOpcode,
                                      std::string const& request,
                                      common::Ercode const majorErcode,
                                      common::Ercode const minorErcode,
                                      std::string const& reply)
{
    // Takes failed replies as well as successful ones. handleReply is virtual, so noting the
    // outcome out here keeps an override from skipping it.
    m_sentChanges.take(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    handleReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void AbstractViewWindow::handleReply(common::Opcode majorOpcode,
                                     common::Opcode minorOpcode,
                                     std::string const& request,
                                     common::Ercode majorErcode,
                                     common::Ercode minorErcode,
                                     std::string const& reply)
{
    if (majorErcode == common::NoEr && minorErcode == common::NoEr) {
        processReply(majorOpcode, minorOpcode, request, reply);
    } else {
        receiveError(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    }
}

void AbstractViewWindow::processReply(common::Opcode const,
                                      common::Opcode const,
                                      std::string const&,
                                      std::string const&)
{
}

void AbstractViewWindow::receiveRequest(common::Opcode const, common::Opcode const, std::string const&)
{
}

bool AbstractViewWindow::sendRequest(common::Opcode majorOpcode,
                                     common::Opcode minorOpcode,
                                     google::protobuf::MessageLite const& request)
{
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        return false;
    }
    emit deliverRequest(majorOpcode, minorOpcode, bytes);
    // True means the request was emitted, not that it succeeded; the outcome comes through
    // receiveReply.
    return true;
}

SentChange AbstractViewWindow::sendChange(common::Opcode majorOpcode,
                                          common::Opcode minorOpcode,
                                          google::protobuf::MessageLite const& request)
{
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        return SentChange();
    }
    // The std::string argument picks the overload for serialized changes, so this does not call
    // itself.
    return sendChange(majorOpcode, minorOpcode, bytes);
}

SentChange AbstractViewWindow::sendChange(common::Opcode majorOpcode,
                                          common::Opcode minorOpcode,
                                          std::string const& request)
{
    // The fourth argument selects the template overload. The lambda holds references to this
    // call's parameters, so it must run before the call returns and must not be kept.
    return sendChange(majorOpcode, minorOpcode, request,
                      [&] { emit deliverRequest(majorOpcode, minorOpcode, request); });
}
