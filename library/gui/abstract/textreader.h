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
};

#endif
