#ifndef QUORVANE_GUI_ABSTRACT_TEXTREADER_H
#define QUORVANE_GUI_ABSTRACT_TEXTREADER_H

#include "gui/abstract/abstracttextreader.h"

// The reader of message chains. It shows no context menu of its own: a right
// click only emits customContextMenuRequested, which its window answers.
class TextReader : public AbstractTextReader
{
    Q_OBJECT

public:
    explicit TextReader(QWidget* parent);

    // The windows that show a chain drive its reader through these, after
    // their own checks of what the chain's authors allow.
    using AbstractTextReader::copyToClipboard;
    using AbstractTextReader::exportToPdfFile;
    using AbstractTextReader::exportToTextFile;
    using AbstractTextReader::findText;
    using AbstractTextReader::print;
    using AbstractTextReader::printPreview;
};

#endif
