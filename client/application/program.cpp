#include "application/program.h"

#include "application/abstractapplication.h"
#include "application/eventloop.h"

#include "gui/lib/qutils.h"
#include "gui/lib/spellchecker.h"
#include "gui/log/logger.h"
#include "gui/log/qtmessages.h"
#include "resources/data/dataresources.h"
#include "resources/translations/translations.h"

#include "document.pb.h"
#include "documentkey.pb.h"
#include "folder.pb.h"
#include "folderkey.pb.h"
#include "groupkey.pb.h"
#include "message.pb.h"
#include "messagefolder.pb.h"
#include "securitydescriptor.pb.h"
#include "user.pb.h"

#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QResource>
#include <QTemporaryFile>
#include <QTranslator>

#include <ace/Log_Msg.h>

#include <memory>

namespace {

const char* const ApplicationName = "QuorvaneClient";
const char* const ApplicationVersion = "3.0.7";
const char* const OrganizationName = "Brantoria Inc";
const char* const OrganizationDomain = "brantoria.example";
const char* const WidgetStyle = "Plastique";
// Beside the program as in an application bundle: bin/ and Resources/ are
// siblings.
const char* const ContentResourceFileName = "../Resources/content.rcc";

const QString TimeZoneResourceFileName = QStringLiteral(":resources/resource.tmz");
const QString DictionaryResourceFileName = QStringLiteral(":resources/resource.dic");
const QString AffixResourceFileName = QStringLiteral(":resources/resource.aff");

// Status when the program could not start.
const int FailureStatus = 1;
const int NoContentResourcesStatus = -1;

bool registerContentResources()
{
    return QResource::registerResource(QCoreApplication::applicationDirPath() + QDir::separator()
                                       + QLatin1String(ContentResourceFileName));
}

void initializeCompiledResources()
{
    translations::RegisterResource();
    resources::InitializeDataResources();
}

void checkCompiledResources()
{
    const QString TranslationsResourceFileName = QLatin1String(translations::TranslationsResourceFileName);
    QUORVANE_ASSERT(QResource(TranslationsResourceFileName).isValid());
    QUORVANE_ASSERT(QResource(TimeZoneResourceFileName).isValid());
    QUORVANE_ASSERT(QResource(DictionaryResourceFileName).isValid());
    QUORVANE_ASSERT(QResource(AffixResourceFileName).isValid());
}

void setIdentity()
{
    QCoreApplication::setApplicationName(QLatin1String(ApplicationName));
    QCoreApplication::setApplicationVersion(QLatin1String(ApplicationVersion));
    QCoreApplication::setOrganizationName(QLatin1String(OrganizationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(OrganizationDomain));
}

void installTranslation(QTranslator& translator)
{
    translations::Install(translator);
    QUORVANE_ASSERT(!translator.isEmpty());
}

// The engine reads its files again at every reset, so the copies stay until
// the program ends.
void loadDictionary(QTemporaryFile& dictionaryFile, QTemporaryFile& affixFile)
{
    const QString dictionaryFileName = utils::CopyResourceToTempororyFile(DictionaryResourceFileName, dictionaryFile);
    const QString affixFileName = utils::CopyResourceToTempororyFile(AffixResourceFileName, affixFile);
    QUORVANE_ASSERT(QFile::exists(dictionaryFileName));
    QUORVANE_ASSERT(QFile::exists(affixFileName));
    SpellChecker* const spellChecker = TheSpellChecker::instance();
    spellChecker->setDictionaryFile(QFile::encodeName(dictionaryFileName).toStdString());
    spellChecker->setAffixFile(QFile::encodeName(affixFileName).toStdString());
    spellChecker->reset();
}

// Records that windows keep in item data.
void registerRecordTypes()
{
    qRegisterMetaType<User>("User");
    qRegisterMetaType<Folder>("Folder");
    qRegisterMetaType<Document>("Document");
    qRegisterMetaType<GroupKey>("GroupKey");
    qRegisterMetaType<FolderKey>("FolderKey");
    qRegisterMetaType<DocumentKey>("DocumentKey");
    qRegisterMetaType<SecurityDescriptor>("SecurityDescriptor");
    qRegisterMetaType<vesk::Message>("vesk::Message");
    qRegisterMetaType<MessageFolder>("MessageFolder");
}

int startAndRun(AbstractApplication& application, QTranslator& translator, QTemporaryFile& dictionaryFile,
                QTemporaryFile& affixFile)
{
    QApplication::setStyle(QLatin1String(WidgetStyle));
    initializeCompiledResources();
    if (!registerContentResources()) {
        // Written at error priority, the highest the program's log admits.
        ACE_ERROR((LM_ERROR, ACE_TEXT("%N:%l: VESK Client: cannot register content resources!\n")));
        return NoContentResourcesStatus;
    }
    checkCompiledResources();
    setIdentity();
    installTranslation(translator);
    if (!resources::LoadTimeZoneTable(TimeZoneResourceFileName))
        return FailureStatus;
    loadDictionary(dictionaryFile, affixFile);
    registerRecordTypes();

    return application::RunEventLoop(application);
}

} // namespace

namespace application {

int RunProgram(int& argc, char** argv)
{
    logger::Open(ApplicationName);
    // From here on Qt's own messages, those of the application object's
    // construction included, reach the same log.
    qInstallMessageHandler(&logger::WriteQtMessage);
    // Declared before the application object so that they go after it.
    QTemporaryFile dictionaryFile;
    QTemporaryFile affixFile;
    QTranslator translator;
    auto application = std::make_unique<AbstractApplication>(argc, argv);
    const int status = startAndRun(*application, translator, dictionaryFile, affixFile);
    application.reset();
    return status;
}

}
