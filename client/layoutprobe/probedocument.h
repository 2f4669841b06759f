#ifndef QUORVANE_CLIENT_LAYOUTPROBE_PROBEDOCUMENT_H
#define QUORVANE_CLIENT_LAYOUTPROBE_PROBEDOCUMENT_H

#include "gui/body/bodyresources.h"

#include "gui/layoutprobe/linearlistdocument.h"

#include <QStringList>

// The document a body is laid out in, loading what the documents of the
// program's windows load, by the same rules, and holding its pictures as they
// do (bodyresources::DocumentPictures).
class ProbeDocument : public LinearListDocument
{
    Q_OBJECT

public:
    explicit ProbeDocument(QStringList pictureDirectories);

protected:
    QVariant loadResource(int type, QUrl const& name) override;

private:
    QStringList const m_pictureDirectories;
    bodyresources::DocumentPictures m_pictures;
};

#endif
