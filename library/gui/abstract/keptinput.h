#ifndef QUORVANE_GUI_ABSTRACT_KEPTINPUT_H
#define QUORVANE_GUI_ABSTRACT_KEPTINPUT_H

class QWidget;

// The user's input while the program waits under a busy box (an edit, Show
// Formatting or a print measured by the layout probe, a body laid out, a
// print painted): kept while it waits, and given after, in order, to the
// window it was typed on, as if the wait had never been.
//
// While the box is up, every key and every input method's text the window
// system gives the box or the window that waits is kept from them: on the
// box a space or Return would press its Cancel and a letter would be lost,
// and a key given to the window before the box took the focus (the window
// system gives keys to the window that had it) would be dropped by Qt, the
// modal box blocking the window. So is what is typed on any other window
// the box blocks (the user may choose another window meanwhile), which Qt
// would drop too: the box is modal to the whole program so that nothing the
// code that waits relies on changes under it, and an input method's text,
// which Qt would give such a window at once, goes behind the keys typed on
// it before. Once the code that waited has made its change, or refused it
// and said why, and has returned to the event loop that gave it the input,
// what was kept for each window is given to it, one after another, each as
// the window system gives it: once that window has the focus and no modal
// box blocks it (a box shown meanwhile, such as the question a close asks,
// would take what is given to the window), to its focus widget, through its
// shortcuts, and to the editor as a key it measures as its own. A window
// that waits for the focus holds back only what was kept for itself. The
// window that waited takes the focus back when the box over it that had it
// has gone, not from another window the user chose meanwhile, which keeps
// it; what was kept for a window goes with it when it is closed. A kept key
// that waits again keeps those after it behind it; input that comes for a
// window before all that was kept for it is given goes behind it, a click or
// the wheel too, so that nothing reaches it out of order. While the box is
// up, pointer input is Qt's to block, as a modal box blocks it: a click on a
// window that shows a busy box is not meant for what it would hit.
//
// Escape, and a click on the box's Cancel, still reach the box, or the
// dialog it waits over: they are how the user stops a wait (Escape typed on
// another window is that window's). A box that then tells the outcome (an
// edit refused) takes the keys given to it, which answer it; what was kept
// goes to the text after it, as it was.
//
// Keys and the pointer are taken from the window system's event queue, as
// the window system gives them (QWindowSystemInterface): a key or a click
// sent straight to a widget or a window is the program's own and passes. An
// input method's text, which the input method sends straight to the focus
// widget, is kept as it reaches a widget of a window whose input is kept.
// The code that waits is called from an event loop, as all input is.
class KeptInput
{
public:
    // Keeps the input while it lives, for `box`, not shown yet, and the
    // window of its parent widget, which waits.
    explicit KeptInput(QWidget* box);
    ~KeptInput();

    KeptInput(KeptInput const&) = delete;
    KeptInput& operator=(KeptInput const&) = delete;
};

#endif
