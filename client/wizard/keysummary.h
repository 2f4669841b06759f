#ifndef QUORVANE_CLIENT_WIZARD_KEYSUMMARY_H
#define QUORVANE_CLIENT_WIZARD_KEYSUMMARY_H

#include "securitydescriptor.pb.h"

#include <QDate>
#include <QList>
#include <QString>

class QListWidgetItem;
class QTextEdit;
class QWizard;
class QWizardPage;

// The summary that the create-key wizards show before Finish: the sections
// that document and folder keys share, each a sentence in the words of the
// wizard's own confirmation page. Names and every other text written by a
// person are escaped before they reach the rich text.
namespace keysummary {

// One confirmation page's sentences, translated in its own context.
struct Texts
{
    QString notActive;
    QString active;
    QString noMonths;
    QString months; // opens the list of months
    QString noDays;
    QString days; // opens the list of days
    QString noHours;
    QString hours; // %1 from, %2 to
    QString noDuration;
    QString duration; // %1 count, %2 unit
    QString expiresToday; // %1 date
    QString expiresTomorrow; // %1 date
    QString expiresInDays; // %1 date, %2 days
    QString noPasscode;
    QString passcode;
    QString noUsers;
    QString users; // opens the list of users
};

// The sentences of a confirmation page, under the same keys in its own
// translation context.
template <typename Page>
Texts TextsOf()
{
    Texts texts;
    texts.notActive = Page::tr("TranslationD");
    texts.active = Page::tr("TranslationE");
    texts.noMonths = Page::tr("TranslationF");
    texts.months = Page::tr("TranslationG");
    texts.noDays = Page::tr("TranslationH");
    texts.days = Page::tr("TranslationI");
    texts.noHours = Page::tr("TranslationJ");
    texts.hours = Page::tr("TranslationK");
    texts.noDuration = Page::tr("TranslationN");
    texts.duration = Page::tr("TranslationO");
    texts.expiresToday = Page::tr("TranslationQ");
    texts.expiresTomorrow = Page::tr("TranslationR");
    texts.expiresInDays = Page::tr("TranslationS");
    texts.noPasscode = Page::tr("TranslationT");
    texts.passcode = Page::tr("TranslationU");
    texts.noUsers = Page::tr("TranslationV");
    texts.users = Page::tr("TranslationW");
    return texts;
}

// The sentence that names an expiration date: `today`, `tomorrow` (both
// with %1 the date) or `inDays` (%1 the date, %2 the days from today).
QString ExpirationSentence(QString const& today, QString const& tomorrow, QString const& inDays, QDate const& date);

// One entry of a summary's list.
QString ListEntry(QString const& text);
extern char const* const ListEnd;

// The sections from the active status to the users, in that order: the
// key template's descriptor, the wizard's fields for the values shown as
// chosen, and the users of the wizard's user page.
QString SharedSections(Texts const& texts,
                       QWizard const& wizard,
                       SecurityDescriptor const& key,
                       QList<QListWidgetItem*> const& users);

// A read-only view for a page's summary or sentence that takes no focus and
// no text interaction, alone in the page's vertical layout.
QTextEdit* AddSummaryView(QWizardPage& page);

} // namespace keysummary

#endif
