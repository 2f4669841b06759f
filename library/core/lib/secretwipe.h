#ifndef QUORVANE_CORE_LIB_SECRETWIPE_H
#define QUORVANE_CORE_LIB_SECRETWIPE_H

#include <QByteArray>
#include <QString>

#include <string>
#include <tuple>

class AuthenticateUserReply;
class AuthenticateUserRequest;
class UpdateUserRequest;
class User;

// Overwrites secrets (password hashes, encoded passwords, session keys, and
// the records and bytes that carry them) before their memory goes back to
// the heap, where a core file or the next owner of the block would find
// them. Each Wipe overwrites every byte the object owns, spare capacity
// included, with OPENSSL_cleanse, which the compiler cannot leave out, and
// leaves the object empty.
namespace secret {

void Wipe(std::string& text);
// Bytes shared with another QByteArray are that one's too: they are only
// let go, not overwritten under it.
void Wipe(QByteArray& bytes);
// The same for the characters of a string; a string shares its block with
// its copies until one of them is changed.
void Wipe(QString& text);
// For a value handed out by an object that may keep its own copy of it in
// the same block, as a QMimeData's text and data do: a block the value
// shares with one other value, its keeper's, is overwritten where it
// stands, with no copy made first, so that the keeper's copy goes with it;
// that is what the result tells. A block that a third value shares as well
// (the text of the widget it was copied from) is that one's, and only let
// go, as are static and raw data, which no value owns. A value alone in
// its block is wiped as above.
bool WipeHandedOut(QString& text);
bool WipeHandedOut(QByteArray& bytes);
// The hashed name and the password.
void Wipe(User& user);
void Wipe(AuthenticateUserRequest& request);
// The user and the session key.
void Wipe(AuthenticateUserReply& reply);
void Wipe(UpdateUserRequest& request);

// Wipes the objects it names when the scope ends, however it ends. Declare
// it after them, so that it runs before they are destroyed:
//
//   AuthenticateUserRequest request;
//   std::string bytes;
//   secret::WipeOnExit const wipe(request, bytes);
template <typename... Held>
class WipeOnExit
{
public:
    explicit WipeOnExit(Held&... held)
        : m_held(held...)
    {
    }
    ~WipeOnExit()
    {
        std::apply([](auto&... held) { (Wipe(held), ...); }, m_held);
    }

    WipeOnExit(WipeOnExit const&) = delete;
    WipeOnExit& operator=(WipeOnExit const&) = delete;

private:
    std::tuple<Held&...> m_held;
};

} // namespace secret

#endif // QUORVANE_CORE_LIB_SECRETWIPE_H
