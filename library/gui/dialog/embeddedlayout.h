#ifndef QUORVANE_GUI_DIALOG_EMBEDDEDLAYOUT_H
#define QUORVANE_GUI_DIALOG_EMBEDDEDLAYOUT_H

class QLayout;

// A selection widget builds its controls and layout without a parent and
// hands the layout to the dialog or page that embeds it, which then owns
// them all. When no one took the layout, this deletes it with every control
// in it that still has no parent.
void DeleteUnclaimedLayout(QLayout* layout);

#endif
