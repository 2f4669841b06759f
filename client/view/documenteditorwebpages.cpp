// The web-page attachments of the document editor window.
#include "view/documenteditorview.h"

#include "view/directlookup.h"
#include "view/urldockwidget.h"

#include "core/proto/db2sql_cast.h"

#include "deletedocumentwebpagerequest.pb.h"
#include "insertdocumentwebpagerequest.pb.h"
#include "selectdocumentwebpagereply.pb.h"
#include "selectdocumentwebpagerequest.pb.h"
#include "updatedocumentwebpagerequest.pb.h"

#include <QAction>
#include <QMetaObject>

#include <boost/format.hpp>

#include <optional>
#include <string>

namespace {

SelectDocumentWebpageRequest WebpagesRequest(unsigned documentId)
{
    SelectDocumentWebpageRequest request;
    request.add_table_name("vesk_document_webpage");
    DocumentWebpageColumns& columns = *request.mutable_document_webpage_columns();
    columns.set_document_webpage_document_id("document_webpage_document_id");
    columns.set_document_webpage_url("document_webpage_url");
    columns.set_document_webpage_description("document_webpage_description");
    columns.set_document_webpage_properties("document_webpage_properties");
    request.mutable_sql_clauses()->add_where_clause(
        (boost::format("%1% = %2%") % "document_webpage_document_id" % db2sql_cast<Db2Type::INTEGER>(documentId))
            .str());
    return request;
}

// The row of the document's web page that the address names.
DocumentWebpage Webpage(unsigned documentId, Url const& url)
{
    DocumentWebpage webpage;
    webpage.set_document_webpage_document_id(documentId);
    webpage.set_document_webpage_url(std::string(url));
    return webpage;
}

// The same row with the page's description as its value.
DocumentWebpage DescribedWebpage(unsigned documentId, Url const& url)
{
    DocumentWebpage webpage = Webpage(documentId, url);
    webpage.set_document_webpage_description(url.getDescription().toStdString());
    return webpage;
}

} // namespace

void DocumentEditorView::initializeUrlAttachmentsDockWidget()
{
    m_urlAttachmentsDockWidget->setAllowedAreas(Qt::BottomDockWidgetArea);
    m_urlAttachmentsDockWidget->setFeatures(QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::BottomDockWidgetArea, m_urlAttachmentsDockWidget);
    connect(m_urlAttachmentsDockWidget->toggleViewAction(), &QAction::toggled, this,
            &DocumentEditorView::toggleUrlAttachments);
    connect(m_urlAttachmentsDockWidget, qOverload<Url>(&UrlDockWidget::loadUrl), this, &DocumentEditorView::loadUrl);
    connect(m_urlAttachmentsDockWidget, &UrlDockWidget::newUrl, this, &DocumentEditorView::newUrl);
    connect(m_urlAttachmentsDockWidget, qOverload<Url>(&UrlDockWidget::editUrl), this, &DocumentEditorView::editUrl);
    connect(m_urlAttachmentsDockWidget, qOverload<Url>(&UrlDockWidget::removeUrl), this,
            &DocumentEditorView::removeUrl);
    connect(this, &DocumentEditorView::addUrl, m_urlAttachmentsDockWidget, qOverload<Url>(&UrlDockWidget::addUrl));
}

// Reads the document's web pages into the dock afresh each time it is
// shown, so that the list holds what the server holds.
void DocumentEditorView::toggleUrlAttachments(bool checked)
{
    if (!checked) {
        return;
    }
    m_urlAttachmentsDockWidget->clearUrls();
    if (std::optional<std::string> const reply = LookUpDirectly(common::SelectDocumentWebpageOp, common::NoOp,
                                                                WebpagesRequest(m_document.document_id()), this)) {
        selectDocumentUrlsHandler(*reply);
    }
}

// Only https pages are listed; others are skipped without a word.
void DocumentEditorView::selectDocumentUrlsHandler(std::string const& reply)
{
    SelectDocumentWebpageReply webpages;
    if (!webpages.ParseFromString(reply)) {
        return;
    }
    for (DocumentWebpage const& webpage : webpages.document_webpage()) {
        Url url(QString::fromStdString(webpage.document_webpage_url()));
        if (!url.isSecure()) {
            continue;
        }
        url.setDocumentId(webpage.document_webpage_document_id());
        url.setDescription(QString::fromStdString(webpage.document_webpage_description()));
        emit addUrl(url);
    }
}

void DocumentEditorView::loadUrl(Url const& url)
{
    if (url.isSecure()) {
        emit deliverRequest(common::LoadUrlOp, common::NoOp, std::string(url));
    }
}

// The dock shows a change as soon as the user makes it. The list is read
// again once the dock has finished with its own items, so that it shows
// what the server holds and never a change the server refused.
void DocumentEditorView::newUrl(Url const& url)
{
    if (url.isSecure()) {
        InsertDocumentWebpageRequest request;
        *request.mutable_document_webpage() = DescribedWebpage(m_document.document_id(), url);
        sendRequest(common::InsertDocumentWebpageOp, common::NoOp, request);
    }
    QMetaObject::invokeMethod(
        this, [this] { toggleUrlAttachments(true); }, Qt::QueuedConnection);
}

// The dock's edit changes only the description: the document and the
// address name the row, whatever document id the page carries.
void DocumentEditorView::editUrl(Url const& url)
{
    if (!url.isEmpty()) {
        UpdateDocumentWebpageRequest request;
        *request.mutable_document_webpage() = DescribedWebpage(m_document.document_id(), url);
        sendRequest(common::UpdateDocumentWebpageOp, common::NoOp, request);
    }
    QMetaObject::invokeMethod(
        this, [this] { toggleUrlAttachments(true); }, Qt::QueuedConnection);
}

void DocumentEditorView::removeUrl(Url const& url)
{
    if (!url.isEmpty()) {
        DeleteDocumentWebpageRequest request;
        *request.mutable_document_webpage() = Webpage(m_document.document_id(), url);
        sendRequest(common::DeleteDocumentWebpageOp, common::NoOp, request);
    }
    QMetaObject::invokeMethod(
        this, [this] { toggleUrlAttachments(true); }, Qt::QueuedConnection);
}
