#include "core/lib/secretwipe.h"

#include "authenticateuserreply.pb.h"
#include "authenticateuserrequest.pb.h"
#include "updateuserrequest.pb.h"

#include <openssl/crypto.h>

#include <cstddef>

namespace {

// A value alone in its block is wiped as any other. A shared one is
// overwritten where it stands if the one other holder is its keeper, as Qt
// counts the values that hold a block (static data counts -1); the
// capacity of raw data is 0, its block is not the value's.
template <typename Value>
bool WipeHandedOutValue(Value& value)
{
    if (value.isDetached()) {
        secret::Wipe(value);
        return false;
    }
    bool const keeperAlone = value.data_ptr()->ref.atomic.loadRelaxed() == 2 && value.capacity() > 0;
    if (keeperAlone) {
        // Through constData(): data() would make a copy of the shared block
        // and overwrite that.
        OPENSSL_cleanse(const_cast<void*>(static_cast<void const*>(value.constData())),
                        static_cast<std::size_t>(value.capacity() + 1) * sizeof(*value.constData()));
    }
    value.clear();
    return keeperAlone;
}

} // namespace

namespace secret {

void Wipe(std::string& text)
{
    // The spare capacity may still hold an earlier, longer value.
    text.resize(text.capacity());
    OPENSSL_cleanse(&text[0], text.size());
    text.clear();
}

void Wipe(QByteArray& bytes)
{
    if (bytes.isDetached() && bytes.capacity() > 0) {
        OPENSSL_cleanse(bytes.data(), static_cast<std::size_t>(bytes.capacity()));
    }
    // Unlike clear(), keeps a block whose capacity was reserved, as the
    // owner asked.
    bytes.resize(0);
}

void Wipe(QString& text)
{
    if (text.isDetached() && text.capacity() > 0) {
        // Through constData(): data() copies a block it finds shared, and
        // would wipe the new copy instead.
        OPENSSL_cleanse(const_cast<QChar*>(text.constData()),
                        static_cast<std::size_t>(text.capacity() + 1) * sizeof(QChar));
        // Keeps the block, as the QByteArray's.
        text.resize(0);
        return;
    }
    text.clear();
}

bool WipeHandedOut(QString& text)
{
    return WipeHandedOutValue(text);
}

bool WipeHandedOut(QByteArray& bytes)
{
    return WipeHandedOutValue(bytes);
}

void Wipe(User& user)
{
    if (user.has_user_name()) {
        Wipe(*user.mutable_user_name());
    }
    if (user.has_user_security_descriptor() && user.user_security_descriptor().has_password()) {
        Wipe(*user.mutable_user_security_descriptor()->mutable_password());
    }
}

void Wipe(AuthenticateUserRequest& request)
{
    if (request.has_user()) {
        Wipe(*request.mutable_user());
    }
}

void Wipe(AuthenticateUserReply& reply)
{
    if (reply.has_user()) {
        Wipe(*reply.mutable_user());
    }
    google::protobuf::RepeatedField<std::uint32_t>* const key = reply.mutable_ekey();
    if (key->Capacity() > 0) {
        OPENSSL_cleanse(key->mutable_data(), static_cast<std::size_t>(key->Capacity()) * sizeof(std::uint32_t));
    }
    key->Clear();
}

void Wipe(UpdateUserRequest& request)
{
    if (request.has_user()) {
        Wipe(*request.mutable_user());
    }
}

} // namespace secret
