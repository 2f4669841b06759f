#include "core/proto/replyentries.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <cstdint>

namespace replyentries {

namespace {

// The most bytes a tag of 32 bits takes.
constexpr int MaxTagBytes = 5;

} // namespace

bool Read(std::string const& reply,
          RecordFields const& fields,
          OtherFields others,
          std::function<bool(int field, std::string_view bytes)> const& take)
{
    using google::protobuf::internal::WireFormatLite;
    google::protobuf::io::CodedInputStream input(reinterpret_cast<std::uint8_t const*>(reply.data()),
                                                 int(reply.size()));
    while (input.CurrentPosition() < int(reply.size())) {
        int const tagStart = input.CurrentPosition();
        std::uint32_t const tag = input.ReadTag();
        // The stream reads a longer tag as its low 32 bits; the whole parse
        // refuses it.
        if (input.CurrentPosition() - tagStart > MaxTagBytes) {
            return false;
        }
        int const field = WireFormatLite::GetTagFieldNumber(tag);
        auto const record = std::find_if(fields.begin(), fields.end(),
                                         [field](auto const& recordField) { return recordField.first == field; });
        // A record field with another wire type is read as an unknown field,
        // as the whole parse reads it.
        if (record == fields.end()
            || WireFormatLite::GetTagWireType(tag) != WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
            if (tag == 0 || others == OtherFields::Refuse || !WireFormatLite::SkipField(&input, tag)) {
                return false;
            }
            continue;
        }
        std::uint32_t length = 0;
        if (!input.ReadVarint32(&length) || length > reply.size() - std::size_t(input.CurrentPosition())) {
            return false;
        }
        std::string_view const bytes(reply.data() + input.CurrentPosition(), length);
        if (!record->second->ParsePartialFromArray(bytes.data(), int(bytes.size())) || !input.Skip(int(length))
            || !take(field, bytes)) {
            return false;
        }
    }
    return true;
}

} // namespace replyentries
