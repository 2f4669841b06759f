#include "application/program.h"

#include "application/abstractapplication.h"
#include "application/eventloop.h"
#include "application/webenginestart.h"

#include "gui/lib/itemdata.h"
#include "gui/lib/qutils.h"
#include "gui/lib/spellchecker.h"
#include "gui/log/logger.h"
#include "gui/log/qtmessages.h"
#include "resources/data/dataresources.h"
#include "resources/translations/translations.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QTemporaryFile>
#include <QTranslator>

#include <ace/Log_Msg.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

char const* const ApplicationName = "QuorvaneClient";
char const* const ApplicationVersion = "3.0.7";
char const* const OrganizationName = "Brantoria Inc";
char const* const OrganizationDomain = "brantoria.example";
char const* const WidgetStyle = "Plastique";
// Beside the program as in an application bundle: bin/ and Resources/ are
// siblings.
char const* const ContentResourceFileName = "../Resources/content.rcc";

const QString TimeZoneResourceFileName = QStringLiteral(":resources/resource.tmz");
const QString DictionaryResourceFileName = QStringLiteral(":resources/resource.dic");
const QString AffixResourceFileName = QStringLiteral(":resources/resource.aff");

// Status when the program could not start.
int const FailureStatus = 1;
int const NoContentResourcesStatus = -1;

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

// A compiled-in file copied out to disk, for a library that reads only
// files. The copy is made when it is first asked for, and stays until the
// program ends: the spelling engine reads its files again at every reset.
class ResourceCopy
{
public:
    explicit ResourceCopy(QString resourcePath)
        : m_resourcePath(std::move(resourcePath))
    {
    }

    std::string fileName()
    {
        if (m_fileName.isEmpty()) {
            m_fileName = utils::CopyResourceToTempororyFile(m_resourcePath, m_copy);
        }
        return QFile::encodeName(m_fileName).toStdString();
    }

private:
    const QString m_resourcePath;
    QTemporaryFile m_copy;
    QString m_fileName;
};

// Copying the dictionary out takes longer than the start-up should wait, so
// the copies are made when the engine is first built, after the console
// shows. They outlive every use of the engine: the program ends with them.
void loadDictionary(ResourceCopy& dictionary, ResourceCopy& affix)
{
    SpellChecker* const spellChecker = TheSpellChecker::instance();
    spellChecker->setDictionaryFile([&dictionary] { return dictionary.fileName(); });
    spellChecker->setAffixFile([&affix] { return affix.fileName(); });
    spellChecker->reset();
}

int startAndRun(AbstractApplication& application,
                QTranslator& translator,
                ResourceCopy& dictionary,
                ResourceCopy& affix)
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
    if (!resources::LoadTimeZoneTable(TimeZoneResourceFileName)) {
        return FailureStatus;
    }
    loadDictionary(dictionary, affix);
    RegisterRecordTypes();

    return application::RunEventLoop(application);
}

} // namespace

namespace application {

// A core file would hold what the program holds: the session key, password
// hashes, and the records and pages the user read.
void KeepMemoryOutOfCoreFiles()
{
    if (prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) {
        qWarning("The process could not be made non-dumpable: %s", std::strerror(errno));
    }
    rlimit const noCoreFile = {0, 0};
    if (setrlimit(RLIMIT_CORE, &noCoreFile) != 0) {
        qWarning("The core file size could not be limited to 0: %s", std::strerror(errno));
    }
}

int RunProgram(int& argc, char** argv)
{
    logger::Open(ApplicationName);
    // From here on Qt's own messages, those of the application object's
    // construction included, reach the same log.
    qInstallMessageHandler(&logger::WriteQtMessage);
    KeepMemoryOutOfCoreFiles();
    PrepareWebEngine(geteuid() == 0);
    // Declared before the application object so that they go after it.
    ResourceCopy dictionary(DictionaryResourceFileName);
    ResourceCopy affix(AffixResourceFileName);
    QTranslator translator;
    auto application = std::make_unique<AbstractApplication>(argc, argv);
    int const status = startAndRun(*application, translator, dictionary, affix);
    application.reset();
    return status;
}

} // namespace application
