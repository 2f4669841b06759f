#ifndef QUORVANE_CORE_PROTO_REPLYENTRIES_H
#define QUORVANE_CORE_PROTO_REPLYENTRIES_H

#include <google/protobuf/message_lite.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A reply read entry by entry, as a whole parse of it reads it, without
// holding it parsed: each record field is read in turn into one record,
// which keeps the memory of its fields from one entry to the next. A
// listing of a hundred thousand records is checked and taken apart without
// a hundred thousand records, each field in a block of its own.
namespace replyentries {

// What to do with a top-level field that is not one of the record fields.
enum class OtherFields
{
    Skip,
    Refuse
};

// The record fields of a reply: each field number with the record that its
// entries are read into.
using RecordFields = std::vector<std::pair<int, google::protobuf::MessageLite*>>;

// Reads the reply's top-level fields in order. Each entry of a record field
// is read into its record, and `take` is given the field number and the
// entry's bytes (a view into the reply) while the record holds it. False
// when the reply would not parse whole, when `take` answers false, or, with
// OtherFields::Refuse, at the first field that is not a record field.
bool Read(std::string const& reply,
          RecordFields const& fields,
          OtherFields others,
          std::function<bool(int field, std::string_view bytes)> const& take);

} // namespace replyentries

#endif // QUORVANE_CORE_PROTO_REPLYENTRIES_H
