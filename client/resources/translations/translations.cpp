#include "resources/translations/translations.h"

#include <QCoreApplication>
#include <QTranslator>

// Q_INIT_RESOURCE declares a global function and cannot be used inside a
// namespace, hence this file-local trampoline at global scope.
static void InitTranslationsResource()
{
    Q_INIT_RESOURCE(translations);
}

namespace translations {
char const* const TranslationsResourceFileName = ":translations/client_en.qm";

void RegisterResource()
{
    InitTranslationsResource();
}

bool Install(QTranslator& translator)
{
    RegisterResource();
    if (!translator.load(QString::fromLatin1(TranslationsResourceFileName))) {
        return false;
    }
    return QCoreApplication::installTranslator(&translator);
}
} // namespace translations
