#ifndef QUORVANE_GUI_BODY_TABLEDEPTH_H
#define QUORVANE_GUI_BODY_TABLEDEPTH_H

#include <QString>

namespace bodygate::detail {

// How deeply the layout's reader nests the tables of the markup. The
// document is read, never laid out: the check costs one reading of the
// text, and loads nothing the markup names.
int TableDepthAsRead(QString const& html);

} // namespace bodygate::detail

#endif
