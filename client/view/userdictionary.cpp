/*
 * Moves a user's own words between the server and the Hunspell engine. load selects them and adds
 * them to the engine; storeAddedWords sends back the entries the spell checker has collected, one
 * request for each. Both depend on the shared spell checker, and a failure ends in the log, not in
 * an error to the caller.
 */
#include "view/userdictionary.h"

#include "core/lib/common.h"
#include "core/proto/db2sql_cast.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/dictionaryentry.h"
#include "gui/lib/serverexchange.h"
#include "gui/lib/spellchecker.h"

#include "insertdictionaryrequest.pb.h"
#include "selectdictionaryreply.pb.h"
#include "selectdictionaryrequest.pb.h"
#include "sqldiagrec.pb.h"

#include <boost/format.hpp>

#include <hunspell/hunspell.hxx>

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
    SpellChecker* const spellChecker = TheSpellChecker::instance();
    Hunspell* engine = spellChecker->getSpellChecker();
    std::string request;
    // Without an engine there is nothing to add words to, so no request is built or sent.
    if (!engine || !selectRequest(userId).SerializeToString(&request)) {
        return;
    }
    // A failed exchange, or one the server refused, adds no words.
    const ServerExchange outcome = ServerExchange::run(common::SelectDictionaryOp, common::NoOp, request);
    SelectDictionaryReply reply;
    // The reply is parsed only after a successful exchange; an unreadable reply counts as a
    // failure too.
    bool const read = outcome.succeeded() && reply.ParseFromString(outcome.reply);
    // Set on success as well, so that a good load clears the note left by a failed one.
    spellChecker->setPersonalWordsMissing(!read);
    if (!read) {
        // A refusal with the server's diagnostics, any other failure with
        // its codes.
        outcome.logIfRefused<SelectDictionaryReply>("Dictionary selection");
        if (!outcome.refused()) {
            LogFailedLookUp(common::SelectDictionaryOp, outcome);
        }
        return;
    }
    for (Dictionary const& row : reply.dictionary()) {
        // Hunspell's add affects the running engine only and writes no dictionary file, so the
        // words have to be loaded again for each new engine.
        engine->add(row.dictionary_word());
    }
}

void UserDictionary::storeAddedWords(std::uint32_t userId)
{
    // Each word travels alone, so one that fails does not hold back the rest.
    for (DictionaryEntry const& entry : TheSpellChecker::instance()->getDictionaryEntries()) {
        InsertDictionaryRequest insert;
        *insert.mutable_dictionary() = static_cast<Dictionary>(entry);
        // Has to follow the assignment above, which replaces the whole record, user id included.
        insert.mutable_dictionary()->set_dictionary_user_id(userId);
        std::string request;
        // The insertion has no reply type to read diagnostics from.
        if (insert.SerializeToString(&request)) {
            ServerExchange::run(common::InsertDictionaryOp, common::NoOp, request)
                .logIfRefused("Dictionary word insertion", SQLDiagRec());
        }
    }
}
