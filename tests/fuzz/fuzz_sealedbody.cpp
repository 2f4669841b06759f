#include "fuzz/fuzzinput.h"

#include "network/cryptographer.h"
#include "network/message.h"

#include <cstdlib>
#include <cstring>

// A received frame's sealed body opened under the session key, as the
// dispatcher opens every reply: IV, tag and ciphertext come from the fuzz
// input, the key is fixed.

namespace {

void Require(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size < fuzzinput::SealedCodeOffset) {
        return 0;
    }
    unsigned char* const key = TheCryptographer::instance()->getEkey();
    std::memcpy(key, fuzzinput::SessionKey.data(), fuzzinput::SessionKey.size());

    Message message(0, std::string());
    std::memcpy(message.getIvec(), data + fuzzinput::SealedIvecOffset, crypto::IvecLength);
    std::memcpy(message.getAtag(), data + fuzzinput::SealedAtagOffset, crypto::AtagLength);
    std::string const code(reinterpret_cast<char const*>(data + fuzzinput::SealedCodeOffset),
                           size - fuzzinput::SealedCodeOffset);
    message.setCode(code);

    std::int32_t const opened = message.decrypt(key);
    if (code.empty()) {
        Require(opened == 1 && message.getBody().empty());
    } else if (opened < 0) {
        // A tag that does not verify leaves the ciphertext as it came and
        // opens nothing.
        Require(message.getCode() == code);
        Require(message.getBody().empty());
    } else {
        Require(static_cast<std::size_t>(opened) == code.size());
        Require(message.getBody().size() == code.size());
        Require(message.getCode().empty());
    }
    return 0;
}
