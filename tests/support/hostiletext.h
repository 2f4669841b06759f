#ifndef QUORVANE_TESTS_SUPPORT_HOSTILETEXT_H
#define QUORVANE_TESTS_SUPPORT_HOSTILETEXT_H

#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWidget>
#include <QWindow>

namespace testsupport {

// Text as another user may write it into a name, subject or description.
// Read as markup it names a picture on /dev/zero, whose read never ends: a
// window that took it for markup would stall for seconds and take gigabytes
// per name, so a test that shows it finishes only when the window shows it
// as typed. "[*]" is the mark a window title turns into "*" or drops.
inline QString const EndlessPicture = QStringLiteral("<img src=\"/dev/zero\">");
inline QString const HostileName = QStringLiteral("Plan <b>%1</b> ") + EndlessPicture + QStringLiteral(" [*]");

// The characters a text shows in the given format, read by the rules a
// label reads it by, without laying it out (which would load its pictures).
inline QString ShownText(QString const& text, Qt::TextFormat format)
{
    bool const rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

inline QString ShownText(QLabel const& label)
{
    return ShownText(label.text(), label.textFormat());
}

// What a message box shows: its text, and its informative text under it.
inline QString ShownText(QMessageBox const& box)
{
    QStringList shown;
    for (char const* const name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        if (QLabel const* const label = box.findChild<QLabel*>(QLatin1String(name))) {
            shown << ShownText(*label);
        }
    }
    return shown.join(QLatin1Char('\n'));
}

// The caption a shown window gives the window system.
inline QString ShownCaption(QWidget const& window)
{
    QWindow const* const handle = window.windowHandle();
    return handle ? handle->title() : QString();
}

} // namespace testsupport

#endif
