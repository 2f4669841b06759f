#ifndef QUORVANE_CLIENT_VIEW_DOCUMENTOPENING_H
#define QUORVANE_CLIENT_VIEW_DOCUMENTOPENING_H

#include <cstdint>

class QWidget;

// A window asks for a document to open by sending its select down the bus;
// the document editor manager opens an editor, or raises the open one, from
// the reply, inside the window's emit. Once the emit has returned: whether
// an editor shows the document. When none does (the server refused the
// select, did not answer, or sent no such document), that is written to
// the log.
bool DocumentOpened(std::uint32_t documentId);

// Tells the user once, in a box over the window, that a document the user
// asked to open could not be read from the server.
void WarnDocumentNotOpened(QWidget* window);

#endif
