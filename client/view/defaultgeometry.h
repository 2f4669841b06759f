#ifndef QUORVANE_CLIENT_VIEW_DEFAULTGEOMETRY_H
#define QUORVANE_CLIENT_VIEW_DEFAULTGEOMETRY_H

#include <QPoint>
#include <QSize>

// Where a window opens and how large, until it has settings of its own.
inline constexpr QSize DefaultWindowSize(640, 480);
inline constexpr QPoint DefaultWindowPosition(64, 48);

#endif
