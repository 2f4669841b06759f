#ifndef QUORVANE_CORE_PROXY_FOLDERKEYPROXY_H
#define QUORVANE_CORE_PROXY_FOLDERKEYPROXY_H

#include <cstdint>

// Names of the bits of a folder key's words. Every value is a bit index
// (0 to 31) into one 32-bit word of the key.
class FolderKeyProxy
{
public:
    // The permission bits that carry meaning on a folder key, 0 to 6: those
    // that are compared, copied and counted.
    static constexpr std::uint32_t PermissionMask = 0x7Fu;

    // Bits of the descriptor's `permissions`. Indexes 1 to 5 are valid but
    // nameless: they are set on the creator's own key and carried along.
    enum Permission : unsigned
    {
        ViewFolderContents = 0,
        SearchFolderContents = 6
    };

    // Bits of `folder_key_properties`.
    enum Property : unsigned
    {
        Unopened = 0 // the holder has not opened the folder through this key yet
    };

    // Bits of the descriptor's `audits` and `expiration_action`; the client
    // gives them no names.
    enum Audit : unsigned
    {
    };
    enum Action : unsigned
    {
    };

    FolderKeyProxy() = default;
    virtual ~FolderKeyProxy() = default;
};

#endif // QUORVANE_CORE_PROXY_FOLDERKEYPROXY_H
