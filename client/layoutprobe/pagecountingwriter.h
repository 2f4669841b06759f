#ifndef QUORVANE_CLIENT_LAYOUTPROBE_PAGECOUNTINGWRITER_H
#define QUORVANE_CLIENT_LAYOUTPROBE_PAGECOUNTINGWRITER_H

#include <QPdfWriter>

// A PDF writer that counts the pages printed on it.
class PageCountingWriter : public QPdfWriter
{
public:
    explicit PageCountingWriter(QIODevice* device);

    // The pages begun so far: the first, and one more for each new page.
    int pages() const;

    bool newPage() override;

private:
    int m_pages = 1;
};

#endif
