#ifndef QUORVANE_CORE_PROXY_DOCUMENTKEYPROXY_H
#define QUORVANE_CORE_PROXY_DOCUMENTKEYPROXY_H

#include <cstdint>

// Names of the bits of a document key's words. Every value is a bit index
// (0 to 31) into one 32-bit word of the key.
class DocumentKeyProxy
{
public:
    // The permission bits that carry meaning on a document key, 0 to 11:
    // those that are compared, copied and counted.
    static constexpr std::uint32_t PermissionMask = 0xFFFu;

    // Bits of the descriptor's `permissions`. Indexes 2 to 5 are valid but
    // nameless: they are set on the creator's own key and carried along.
    enum Permission : unsigned
    {
        ViewDocumentContents = 0,
        UpdateDocument = 1,
        SearchDocumentContents = 6,
        CopyDocumentContentsFromClipboard = 7,
        CopyDocumentContentsToClipboard = 8,
        ExportDocumentContentsToTextFile = 9,
        ExportDocumentContentsToPdfFile = 10,
        PrintDocumentContents = 11
    };

    // Bits of `document_key_properties`.
    enum Property : unsigned
    {
        Unopened = 0 // the holder has not opened the document through this key yet
    };

    // Bits of the descriptor's `audits` and `expiration_action`; the client
    // gives them no names.
    enum Audit : unsigned
    {
    };
    enum Action : unsigned
    {
    };

    DocumentKeyProxy() = default;
    virtual ~DocumentKeyProxy() = default;
};

#endif // QUORVANE_CORE_PROXY_DOCUMENTKEYPROXY_H
