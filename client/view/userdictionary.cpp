#include "view/userdictionary.h"

#include "core/lib/common.h"
#include "core/proto/db2sql_cast.h"
#include "gui/lib/dictionaryentry.h"
#include "gui/lib/spellchecker.h"
#include "gui/lib/qutils.h"
#include "network/messagedispatcher.h"

#include "insertdictionaryrequest.pb.h"
#include "selectdictionaryreply.pb.h"
#include "selectdictionaryrequest.pb.h"

#include <ace/Log_Msg.h>

#include <boost/format.hpp>

#include <hunspell/hunspell.hxx>

#include <exception>

namespace {

// One direct exchange. Gives the reply only when the server answered and
// accepted the request; a failing cipher call counts as a failed exchange.
bool exchangeDirectly(common::Opcode majorOpcode, const std::string& request, std::string* reply = nullptr)
{
    utils::WaitCursor waitCursor(true);
    try {
        MessageDispatcher dispatcher(majorOpcode, common::NoOp, request);
        const bool answered = dispatcher.dispatch() && dispatcher.getMajorErcode() == common::NoEr
                              && dispatcher.getMinorErcode() == common::NoEr;
        if (answered && reply)
            *reply = dispatcher.getReply();
        return answered;
    } catch (const std::exception& error) {
        ACE_DEBUG((LM_WARNING, ACE_TEXT("dictionary exchange failed: %C\n"), error.what()));
        return false;
    }
}

} // namespace

SelectDictionaryRequest UserDictionary::selectRequest(std::uint32_t userId)
{
    SelectDictionaryRequest request;
    request.add_table_name("vesk_dictionary");
    DictionaryColumns* columns = request.mutable_dictionary_columns();
    columns->set_dictionary_user_id("dictionary_user_id");
    columns->set_dictionary_word("dictionary_word");
    columns->set_dictionary_definition("dictionary_definition");
    columns->set_dictionary_access("dictionary_access");
    SqlClauses* clauses = request.mutable_sql_clauses();
    clauses->add_where_clause(
        (boost::format("%1% = %2%") % "dictionary_user_id" % db2sql_cast<Db2Type::INTEGER>(userId)).str());
    clauses->add_order_by_clause("dictionary_word");
    return request;
}

void UserDictionary::load(std::uint32_t userId)
{
    Hunspell* engine = TheSpellChecker::instance()->getSpellChecker();
    std::string request;
    if (!engine || !selectRequest(userId).SerializeToString(&request))
        return;
    std::string replyBytes;
    SelectDictionaryReply reply;
    if (!exchangeDirectly(common::SelectDictionaryOp, request, &replyBytes) || !reply.ParseFromString(replyBytes))
        return;
    for (const Dictionary& row : reply.dictionary())
        engine->add(row.dictionary_word());
}

void UserDictionary::storeAddedWords(std::uint32_t userId)
{
    for (const DictionaryEntry& entry : TheSpellChecker::instance()->getDictionaryEntries()) {
        InsertDictionaryRequest insert;
        *insert.mutable_dictionary() = static_cast<Dictionary>(entry);
        insert.mutable_dictionary()->set_dictionary_user_id(userId);
        std::string request;
        if (insert.SerializeToString(&request))
            exchangeDirectly(common::InsertDictionaryOp, request);
    }
}
