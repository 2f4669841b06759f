/*
 * Translates the error codes of a failed log-on into an icon and a text for the user. The lookup
 * goes through a fixed table by major code; a code that is not listed gets a general text with
 * both numbers.
 */
#include "view/authenticationfailure.h"

#include <QCoreApplication>

namespace {

struct KnownFailure
{
    common::Ercode majorErcode;
    char const* textKey;
    QMessageBox::Icon icon;
};

// Holds keys instead of translated texts, because the table exists before main has installed a
// translator. The ServiceNoReplyEr entry also serves a log-on without any reply, for which the
// console supplies that code itself.
const KnownFailure KnownFailures[] = {
    {common::DatabaseExecuteStatementEr, "AuthenticateUserDatabaseExecuteStatementEr", QMessageBox::Critical},
    {common::DatabasePrepareStatementEr, "AuthenticateUserDatabasePrepareStatementEr", QMessageBox::Critical},
    {common::ServiceBadPasswordEr, "AuthenticateUserServiceBadPasswordEr", QMessageBox::Warning},
    {common::ServiceBadSequenceValueEr, "AuthenticateUserServiceBadSequenceValueEr", QMessageBox::Critical},
    {common::ServiceDecryptionAuthenticationEr, "AuthenticateUserServiceDecryptionAuthenticationEr",
     QMessageBox::Critical},
    {common::ServiceEncryptionAuthenticationEr, "AuthenticateUserServiceEncryptionAuthenticationEr",
     QMessageBox::Critical},
    {common::ServiceInsertSessionRecordEr, "AuthenticateUserServiceInsertSessionRecordEr", QMessageBox::Critical},
    {common::ServiceInvalidMajorProtocolEr, "AuthenticateUserServiceInvalidMajorProtocolEr", QMessageBox::Warning},
    {common::ServiceInvalidMinorProtocolEr, "AuthenticateUserServiceInvalidMinorProtocolEr", QMessageBox::Warning},
    {common::ServiceNoUserFoundEr, "AuthenticateUserServiceNoUserFoundEr", QMessageBox::Warning},
    {common::ServiceNoReplyEr, "AuthenticateUserServiceNoReplyEr", QMessageBox::Warning},
};

QString translated(char const* key)
{
    return QCoreApplication::translate("QObject", key);
}

} // namespace

AuthenticationFailure AuthenticationFailure::fromErcodes(common::Ercode majorErcode, common::Ercode minorErcode)
{
    // The minor code plays no part here: ServiceBadPasswordEr gives its own text and a warning
    // icon whatever the minor code is.
    for (KnownFailure const& known : KnownFailures) {
        if (known.majorErcode == majorErcode) {
            return {known.icon, translated(known.textKey)};
        }
    }
    // Both numbers are filled in by one arg call, %1 with the major and %2 with the minor code: 7
    // and 3 appear as "7" and "3".
    return {QMessageBox::Critical,
            translated("AuthenticateUserDefaultEr").arg(QString::number(majorErcode), QString::number(minorErcode))};
}
