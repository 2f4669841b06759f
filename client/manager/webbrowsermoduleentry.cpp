#include "manager/webbrowsermoduleentry.h"

#include "manager/webbrowsermanager.h"

#include <QtGlobal>

#include <type_traits>

// Looked up by name when the program loads the module; called nowhere else.
extern "C" Q_DECL_EXPORT AbstractViewManager* QuorvaneNewWebBrowserManager(ApplicationComponentBase* component)
{
    return new WebBrowserManager(component);
}

static_assert(std::is_same_v<decltype(&QuorvaneNewWebBrowserManager), WebBrowserModuleEntry>,
              "the entry point has the type the program calls it with");
