#ifndef QUORVANE_CORE_LIB_SECRETTEXT_H
#define QUORVANE_CORE_LIB_SECRETTEXT_H

#include <QString>
#include <QStringView>

// A secret as it is typed (a password, a passcode), kept in one block of its
// own so that editing it leaves no copy behind. The block is reserved
// ahead, so that typing never moves the text; what an edit drops or moves
// past the end is wiped; a text that outgrows its block is copied into a
// larger one and the old block wiped before it is let go; what is left is
// wiped when the text is destroyed.
class SecretText
{
public:
    // Reserves a block for `reserved` UTF-16 units.
    explicit SecretText(int reserved);
    ~SecretText();

    SecretText(SecretText const&) = delete;
    SecretText& operator=(SecretText const&) = delete;

    // The text where it is kept, to be read in place: valid until the next
    // change.
    QStringView view() const;
    int size() const;
    // Replaces the `length` units from `position` with `with`, which is not
    // a view of this text.
    void replace(int position, int length, QStringView with);
    // Hands the text over in its block: the caller holds the only copy and
    // wipes it (secret::Wipe). Left empty, in a new block.
    QString take();
    // Empties the text, wiping it; the block stays.
    void wipe();

private:
    void grow(int size);

    int const m_reserved;
    QString m_text;
};

#endif
