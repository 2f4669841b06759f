#include "gui/abstract/textdocument.h"

#include "gui/abstract/textformfill.h"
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
    : LinearListDocument(parent)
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

void TextDocument::setTextReason(TextReason reason)
{
    if (reason != m_textReason) {
        m_textReason = reason;
        emit textNoticeChanged();
    }
}

void TextDocument::replaceBody(BodyForm form, std::function<void()> const& replace)
{
    // What went in before goes with it.
    dropFill();
    m_replacing = true;
    replace();
    m_replacing = false;
    setForm(form);
}

void TextDocument::putText(qreal heightLimit)
{
    dropFill();
    m_fill = new textform::Fill(*this, m_body.text, heightLimit);
    m_fill->setParent(this);
    connect(m_fill, &textform::Fill::finished, this, [this] {
        if (isTextCut()) {
            emit textNoticeChanged();
        }
        emit textPut();
    });
    m_fill->start();
}

void TextDocument::stopPuttingText()
{
    if (m_fill) {
        m_fill->stop();
    }
}

void TextDocument::dropFill()
{
    if (!m_fill) {
        return;
    }
    bool const wasCut = isTextCut();
    m_fill->stop();
    m_fill->disconnect(this);
    m_fill->deleteLater();
    m_fill = nullptr;
    if (wasCut) {
        emit textNoticeChanged();
    }
}

bool TextDocument::isPuttingText() const
{
    return m_fill && m_fill->isRunning();
}

bool TextDocument::isTextCut() const
{
    return m_fill && m_fill->isCut();
}

bool TextDocument::isTextPut() const
{
    return !m_fill || m_fill->isWhole() || m_fill->isCut();
}

void TextDocument::resetBody()
{
    dropFill();
    m_body = bodygate::BoundedBody();
    m_layoutWidth = 0;
    m_measuredForEditing = false;
    setTextReason(TextReason::TooComplex);
}

void TextDocument::clear()
{
    QTextDocument::clear();
    if (!m_replacing) {
        resetBody();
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
