#ifndef QUORVANE_GUI_SEARCH_MESSAGESEARCHDIALOG_H
#define QUORVANE_GUI_SEARCH_MESSAGESEARCHDIALOG_H

#include "gui/search/abstractsearchdialog.h"
#include "gui/search/searchtableview.h"

#include "messages.pb.h"
#include "selectmessagerequest.pb.h"

namespace vesk {
class SelectMessageReply;
}

// Searches the messages the user wrote and those addressed to the user
// whose authors allow searching: one press on Search sends one request for
// each and lists both results in one table. The caller runs exec() and, on
// Accepted, opens the messages of selectedMessages().
class MessageSearchDialog : public AbstractSearchDialog<MessageSearchTableView>
{
    Q_OBJECT

public:
    explicit MessageSearchDialog(QWidget* parent);

    // The criteria as one SQL condition; empty when no row yields one.
    // Throws std::invalid_argument for a text that cannot be written as a
    // literal.
    QString getWhereClause() const;

    vesk::Messages selectedMessages() const;

public slots:
    void search() override;

private:
    // Each appends its messages after the rows already in the table; false
    // when its exchange failed.
    bool searchMessagesFromUser(std::string const& where);
    bool searchMessagesToUser(std::string const& where);
    bool appendRows(vesk::SelectMessageRequest const& request, bool ownMessagesOnly);
};

#endif
