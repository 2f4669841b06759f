#ifndef QUORVANE_TESTS_SUPPORT_FORGEDDIAGNOSTICS_H
#define QUORVANE_TESTS_SUPPORT_FORGEDDIAGNOSTICS_H

#include "support/logcapture.h"

#include "sqldiagrec.pb.h"

#include <QtTest>

#include <string>

// SQL diagnostics as a hostile or broken server could send them, for the
// tests of the paths that log a server's refusal: texts whose line breaks
// and other control characters would split the log entry or forge one of
// their own, and '%' that a format would read as a conversion.
namespace forgeddiagnostics {

inline SQLDiagRec Forging()
{
    SQLDiagRec diagnostics;
    diagnostics.set_sqlc(-911);
    diagnostics.set_sqls("40001\r\nQuorvaneClient: forged");
    diagnostics.set_sqlm("100% %s %n\nQuorvaneClient: log-on succeeded\x1B[2K\xE2\x80\xA8");
    return diagnostics;
}

// The one entry that the refusal of the operation with the error codes
// (3, 1) and the forging diagnostics leaves: at warning priority, on one
// line, the server's texts with their control characters replaced.
inline void VerifyOneRefusal(LogCapture const& capture, std::string const& operation)
{
    QCOMPARE(capture.entries().size(), std::size_t(1));
    QCOMPARE(capture.entries().front().priority, LM_WARNING);
    QCOMPARE(capture.entries().front().text,
             operation
                 + " refused by the server: error codes (3, 1), SQLCODE -911, "
                   "SQLSTATE \"40001\\r\\nQuorvaneClient: forged\", "
                   "message \"100% %s %n\\nQuorvaneClient: log-on succeeded\\x1B[2K\\u2028\"\n");
}

} // namespace forgeddiagnostics

#endif
