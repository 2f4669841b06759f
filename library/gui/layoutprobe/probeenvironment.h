#ifndef QUORVANE_GUI_LAYOUTPROBE_PROBEENVIRONMENT_H
#define QUORVANE_GUI_LAYOUTPROBE_PROBEENVIRONMENT_H

#include <QProcessEnvironment>

namespace layoutprobe {

// The environment the layout probe is started with, taken from the
// program's own by a list of what it needs: the offscreen platform; what
// fontconfig needs to find the fonts and its cache (HOME, the XDG data,
// configuration and cache directories, FONTCONFIG_*); the user's runtime
// directory (XDG_RUNTIME_DIR), without which Qt makes one in /tmp as it
// starts (the probe may make none: it only fails to); the locale; and one
// arena for glibc's allocator, which would otherwise reserve address space
// for more against the probe's limit. Nothing else goes through, so nothing
// names a display, a session bus or an agent it could reach (DISPLAY,
// WAYLAND_DISPLAY, DBUS_*, SSH_AUTH_SOCK...), nor a proxy; a socket in the
// runtime directory is out of its reach all the same, since it may make
// no socket.
QProcessEnvironment ProbeEnvironment(QProcessEnvironment const& from);

} // namespace layoutprobe

#endif
