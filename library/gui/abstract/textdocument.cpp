#include "gui/abstract/textdocument.h"

#include "gui/body/bodyresources.h"
#include "gui/lib/settings.h"
#include "gui/log/logger.h"

#include <QFont>
#include <QTextFrame>
#include <QUrl>

#include <ace/Log_Msg.h>

namespace {

// Names longer than this are logged by their start: a data: URL holds its
// content, as long as a body.
int const MaximumLoggedName = 256;

// One font shared by every document; built on first use, after the
// application object exists.
QFont const& DefaultFont()
{
    static QFont const font(QStringLiteral("Verdana"), 10, QFont::Normal, false);
    return font;
}

std::string LoggedName(QUrl const& name)
{
    QString text = name.toString();
    if (text.size() > MaximumLoggedName) {
        text = text.left(MaximumLoggedName) + QStringLiteral("...");
    }
    return logger::SanitizedText(text.toStdString());
}

} // namespace

TextDocument::TextDocument(QObject* parent)
    : QTextDocument(parent)
{
    setDefaultFont(DefaultFont());
}

void TextDocument::setForm(BodyForm form)
{
    if (form == m_form) {
        return;
    }
    bool const wasTextOnly = isTextOnly();
    m_form = form;
    emit formChanged(form);
    if (isTextOnly() != wasTextOnly) {
        emit textOnlyChanged(isTextOnly());
    }
}

void TextDocument::replaceBody(BodyForm form, std::function<void()> const& replace)
{
    m_replacing = true;
    replace();
    m_replacing = false;
    setForm(form);
}

void TextDocument::clear()
{
    QTextDocument::clear();
    if (!m_replacing) {
        setForm(BodyForm::Formatted);
    }
}

QVariant TextDocument::loadResource(int type, QUrl const& name)
{
    followBody();
    bodyresources::Resource const resource =
        m_pictures.load(type, name, TheSettings::instance()->getPictureSearchPaths());
    switch (resource.outcome) {
    case bodyresources::Outcome::Loaded:
        break;
    case bodyresources::Outcome::Scaled:
        ACE_DEBUG((LM_INFO, ACE_TEXT("[%N:%l] picture over %d pixels a side shown smaller: %s\n"),
                   bodyresources::MaximumPictureSide, LoggedName(name).c_str()));
        break;
    case bodyresources::Outcome::TooLarge:
        ACE_DEBUG((LM_WARNING, ACE_TEXT("[%N:%l] picture over %d pixels a side not loaded: %s\n"),
                   bodyresources::MaximumPictureSide, LoggedName(name).c_str()));
        break;
    case bodyresources::Outcome::OverTotal:
        ACE_DEBUG((LM_WARNING, ACE_TEXT("[%N:%l] picture past the %d MiB of a body's pictures not loaded: %s\n"),
                   int(bodyresources::MaximumPictureBytes / (1024 * 1024)), LoggedName(name).c_str()));
        break;
    case bodyresources::Outcome::Refused:
        ACE_DEBUG((LM_WARNING, ACE_TEXT("[%N:%l] resource not loaded: %s\n"), LoggedName(name).c_str()));
        break;
    }
    // Kept, as the base class keeps what it loads: the layout asks again at
    // every paint.
    if (!resource.content.isNull()) {
        addResource(type, name, resource.content);
    }
    return resource.content;
}

void TextDocument::followBody()
{
    // A new body (setHtml, setPlainText) takes the place of the root frame
    // but leaves the resources loaded, which only clear() lets go of; either
    // way the frame goes with the body.
    QTextFrame* const body = rootFrame();
    if (m_picturesBody != body) {
        m_picturesBody = body;
        connect(body, &QObject::destroyed, this, &TextDocument::releasePictures);
    }
}

void TextDocument::releasePictures()
{
    // A name left without a resource is loaded again, and counted anew,
    // where a later body shows it.
    for (QUrl const& name : m_pictures.names()) {
        addResource(ImageResource, name, QVariant());
    }
    m_pictures.clear();
}
