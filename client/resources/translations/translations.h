#ifndef QUORVANE_CLIENT_RESOURCES_TRANSLATIONS_TRANSLATIONS_H
#define QUORVANE_CLIENT_RESOURCES_TRANSLATIONS_TRANSLATIONS_H

class QTranslator;

// The program's English texts. Every user-visible string is a translation
// key; the compiled-in translation turns it into its English text.
namespace translations {
// ":translations/client_en.qm"
extern char const* const TranslationsResourceFileName;

// Makes the compiled-in translation reachable under its resource name. The
// resource lives in a static library, so nothing registers it on its own.
void RegisterResource();

// Registers the resource, loads it into the translator and, when that
// succeeds, installs the translator in the application. The caller keeps
// the translator alive for as long as texts are translated.
bool Install(QTranslator& translator);
} // namespace translations

#endif
