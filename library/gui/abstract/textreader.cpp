/*
 * Constructs the reader, handing right clicks to signal listeners.
 */
#include "gui/abstract/textreader.h"

TextReader::TextReader(QWidget* parent)
    : AbstractTextReader(parent)
{
    // Qt's default policy would call contextMenuEvent() instead.
    setContextMenuPolicy(Qt::CustomContextMenu);
}
