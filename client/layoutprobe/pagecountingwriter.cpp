/*
 * Counts each newPage() call before QPdfWriter handles it, so a failed one counts too.
 */
#include "layoutprobe/pagecountingwriter.h"

PageCountingWriter::PageCountingWriter(QIODevice* device)
    : QPdfWriter(device)
{
}

int PageCountingWriter::pages() const
{
    return m_pages;
}

bool PageCountingWriter::newPage()
{
    ++m_pages;
    return QPdfWriter::newPage();
}
