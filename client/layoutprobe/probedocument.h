#ifndef QUORVANE_CLIENT_LAYOUTPROBE_PROBEDOCUMENT_H
#define QUORVANE_CLIENT_LAYOUTPROBE_PROBEDOCUMENT_H

#include <QStringList>
#include <QTextDocument>

// The document a body is laid out in, loading what the documents of the
// program's windows load: data: URLs as QTextDocument does, other names by
// the program's rules (proberesources::Load), and a 12 x 12 light grey
// stand-in for a picture that loads nothing, as the windows show one.
class ProbeDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit ProbeDocument(QStringList pictureDirectories);

protected:
    QVariant loadResource(int type, QUrl const& name) override;

private:
    QStringList const m_pictureDirectories;
};

#endif
