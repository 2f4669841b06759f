#include "gui/dialog/keyaccess.h"

#include "core/lib/common.h"
#include "core/lib/secretwipe.h"
#include "core/lib/timezonedatabase.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/documentkeyreader.h"
#include "core/proxy/documentkeyvalidator.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/folderkeyreader.h"
#include "core/proxy/folderkeyvalidator.h"
#include "core/proxy/keycondition.h"
#include "core/proxy/timestamp.h"
#include "gui/abstract/abstractviewwindow.h"
#include "gui/dialog/passcodedialog.h"
#include "gui/lib/qutils.h"
#include "network/cryptographer.h"

#include "selectdocumentrequest.pb.h"
#include "updatedocumentkeyrequest.pb.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <boost/format.hpp>

#include <exception>
#include <optional>
#include <string>

namespace {

// The reasons a key is refused, in the order in which the first one that
// applies is named.
struct Refusal
{
    KeyCondition condition;
    char const* text;
};

const Refusal RefusalOrder[] = {
    {NotActive, QT_TRANSLATE_NOOP("QObject", "ConditionKeyNotActive")},
    {NotActiveMonth, QT_TRANSLATE_NOOP("QObject", "ConditionKeyNotActiveMonth")},
    {NotActiveDay, QT_TRANSLATE_NOOP("QObject", "ConditionKeyNotActiveDay")},
    {NotActiveNow, QT_TRANSLATE_NOOP("QObject", "ConditionKeyNotActiveNow")},
    {HasExpiredDate, QT_TRANSLATE_NOOP("QObject", "ConditionKeyHasExpiredDate")},
    {ViewPermissionDenied, QT_TRANSLATE_NOOP("QObject", "ConditionKeyViewPermissionDenied")},
};

void Refuse(QWidget* window, char const* reason)
{
    QMessageBox::warning(window, QObject::tr("AccessDenied"), QObject::tr(reason), QMessageBox::Ok);
}

// A stored passcode that cannot be decoded matches nothing. The passcode is
// hashed where it was typed, and the hash wiped.
bool PasscodeMatches(QStringView passcode, std::string const& encoded)
{
    try {
        Cryptographer const* const cryptographer = TheCryptographer::instance();
        std::string hashed = cryptographer->hashTypedPassword(passcode);
        secret::WipeOnExit const wipe(hashed);
        return cryptographer->decodePassword(hashed, encoded);
    } catch (std::exception const& error) {
        qWarning("Key refused: its passcode cannot be checked (%s).", error.what());
        return false;
    }
}

// Asks for the key's passcode when it has one; true when there is none or
// the one typed matches.
bool ConfirmPasscode(QWidget* window, std::string const& encoded)
{
    if (encoded.empty()) {
        return true;
    }
    PasscodeDialog dialog(window);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    if (!PasscodeMatches(dialog.getPasscode(), encoded)) {
        QMessageBox::warning(window, PasscodeDialog::tr("PasscodeDialog"), QDialog::tr("IncorrectPassword"),
                             QMessageBox::Ok);
        return false;
    }
    return true;
}

template <class Validator, class Reader, class Key>
bool ConfirmConditionsAndPasscode(QWidget* window, Key const& key)
{
    unsigned const conditions = Validator(key, TheTimeZoneDatabase::instance()->getTimeZoneDatabase()).conditions();
    for (Refusal const& refusal : RefusalOrder) {
        if (conditions & refusal.condition) {
            Refuse(window, refusal.text);
            return false;
        }
    }
    return ConfirmPasscode(window, Reader(key).password());
}

// The select of the document a key opens: its current version, or the
// revision the key is pinned to, looked up over the whole history. Nothing
// when the key's revision text is not a timestamp.
std::optional<SelectDocumentRequest> SelectThroughKey(DocumentKey const& documentKey)
{
    SelectDocumentRequest request;
    request.add_table_name("vesk_document");
    DocumentColumns& columns = *request.mutable_document_columns();
    columns.set_document_id("document_id");
    columns.set_document_user_id("document_user_id");
    columns.set_document_folder_id("document_folder_id");
    columns.set_document_name("document_name");
    columns.set_document_description("document_description");
    columns.set_sys_start("sys_start");
    columns.set_sys_end("sys_end");
    columns.set_document_body("document_body");
    *request.mutable_document_key() = documentKey;

    DocumentKeyReader const reader(documentKey);
    db2sql_cast<Db2Type::INTEGER> const documentId(reader.documentId());
    SqlClauses& clauses = *request.mutable_sql_clauses();
    if (!reader.documentRevisionValid()) {
        clauses.add_where_clause((boost::format("%1% = %2%") % "document_id" % documentId).str());
        return request;
    }
    try {
        db2sql_cast<Db2Type::TIMESTAMP> const revision(reader.documentRevision());
        clauses.set_for_clause((boost::format("%1% FROM '%2%' TO '%3%'") % "system_time"
                                % "1753-01-01 00:00:00.000000000000" % timestamp::Never)
                                   .str());
        clauses.add_where_clause((boost::format("%1% = %2% AND %3% = %4% AND %5% <> '%6%'") % "document_id" % documentId
                                  % "sys_start" % revision % "sys_end" % timestamp::Never)
                                     .str());
        return request;
    } catch (std::exception const& error) {
        qWarning("Key refused: the revision of document %u is not a timestamp (%s).", reader.documentId(),
                 error.what());
        return std::nullopt;
    }
}

} // namespace

bool ConfirmKeyAccess(QWidget* window, DocumentKey const& documentKey)
{
    return ConfirmConditionsAndPasscode<DocumentKeyValidator, DocumentKeyReader>(window, documentKey);
}

bool ConfirmKeyAccess(QWidget* window, FolderKey const& folderKey)
{
    if (!ConfirmConditionsAndPasscode<FolderKeyValidator, FolderKeyReader>(window, folderKey)) {
        return false;
    }
    if (!FolderKeyReader(folderKey).password().empty()) {
        // The listings that follow are exchanged while the bus waits: the
        // closed keypad would stay painted until they are done. Input waits
        // its turn.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

bool OpenDocumentThroughKey(AbstractViewWindow* window, DocumentKey const& documentKey)
{
    std::optional<SelectDocumentRequest> const request = SelectThroughKey(documentKey);
    if (!request) {
        Refuse(window, QT_TRANSLATE_NOOP("QObject", "ConditionKeyDocumentRevisionInvalid"));
        return false;
    }
    std::string bytes;
    if (!ConfirmKeyAccess(window, documentKey) || !request->SerializeToString(&bytes)) {
        return false;
    }
    // The document opens and the key is marked within the two requests.
    utils::WaitCursor const waitCursor(true);
    emit window->deliverRequest(common::SelectDocumentOp, common::OpenDocumentKeyOp, bytes);

    if (DocumentKeyReader(documentKey).property(DocumentKeyProxy::Unopened)) {
        UpdateDocumentKeyRequest update;
        DocumentKey& opened = *update.mutable_document_key();
        opened = documentKey;
        DocumentKeyWriter(opened).setProperty(DocumentKeyProxy::Unopened, false);
        if (update.SerializeToString(&bytes)) {
            emit window->deliverRequest(common::UpdateDocumentKeyOp, common::OpenDocumentKeyOp, bytes);
        }
    }
    return true;
}
