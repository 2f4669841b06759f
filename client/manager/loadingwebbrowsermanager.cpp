#include "manager/loadingwebbrowsermanager.h"

#include "manager/webbrowsermoduleentry.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// Qt Gui's setter of the context that shared contexts are made from, which it
// exports for the web engine; the web engine declares it the same way.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {
// What the application object does at its construction when asked to share
// OpenGL contexts (Qt::AA_ShareOpenGLContexts), done only before the web
// engine is loaded: the engine composes its pages in contexts shared with
// this one, and making it loads the OpenGL driver, which start-up would
// otherwise pay for. The attribute is set too, as the engine checks it when
// it is loaded and the toolkit's GL widgets share by it.
void shareOpenGLContexts()
{
    if (QOpenGLContext::globalShareContext()) {
        return;
    }
    auto* const context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Set even when it fails, as the application object does: the engine
    // then tells so in the log and draws without the GPU.
    context->create();
    qt_gl_set_global_share_context(context);
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
} // namespace

LoadingWebBrowserManager::LoadingWebBrowserManager(ApplicationComponentBase* component, QString const& modulePath)
    : ApplicationViewManager(component)
    , m_component(component)
    , m_modulePath(modulePath)
{
}

void LoadingWebBrowserManager::receiveRequest(common::Opcode const majorOpcode,
                                              common::Opcode const minorOpcode,
                                              std::string const& request)
{
    // Only these two open a window; any other request the browser manager
    // acts on comes from a browser window, which exists only once the
    // manager does.
    bool const opensWindow = majorOpcode == common::NewWebBrowserOp || majorOpcode == common::LoadUrlOp;
    if (!m_manager && !(opensWindow && loadManager())) {
        return;
    }
    m_manager->receiveRequest(majorOpcode, minorOpcode, request);
}

bool LoadingWebBrowserManager::loadManager()
{
    // The browser windows compose the engine's pages with OpenGL; windows
    // made before drew without it (see PrepareWebEngine).
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
    shareOpenGLContexts();
    QLibrary module(m_modulePath);
    // Every symbol is bound at once, so that a module that does not fit the
    // program fails here, with a message, instead of when a window calls
    // what it lacks. The module is never unloaded: the web engine cannot be
    // started twice in one process.
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    auto const entry = reinterpret_cast<WebBrowserModuleEntry>(module.resolve(WebBrowserModuleEntryName));
    if (!entry) {
        qWarning("The web browser could not be loaded: %s", qUtf8Printable(module.errorString()));
        return false;
    }
    m_manager = entry(m_component);
    m_manager->setParent(this);
    connect(m_manager, &AbstractViewManager::deliverEvent, this, &AbstractViewManager::deliverEvent);
    connect(m_manager, &AbstractViewManager::deliverReply, this, &AbstractViewManager::deliverReply);
    connect(m_manager, &AbstractViewManager::deliverRequest, this, &AbstractViewManager::deliverRequest);
    return true;
}
