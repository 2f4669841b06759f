#include "fuzz/fuzzinput.h"

#include "testserver/testframe.h"

#include "core/lib/common.h"

#include "authenticateuserreply.pb.h"
#include "authenticateuserrequest.pb.h"
#include "deletemessageuserreply.pb.h"
#include "selectmessagereply.pb.h"
#include "selectmessageuserreply.pb.h"
#include "updatemessageuserreply.pb.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/stat.h>

// Writes the seed corpora of the fuzz targets into the directory given,
// one subdirectory per target: real frames and replies, made with the test
// server's frame writer and the wire records, so that fuzzing starts from
// what the client actually reads. The seeds are made afresh by every build
// and never stored in the source tree.

namespace {

// Fixed, so that the seeds are the same on every build.
const std::string Ivec = "\x51\x0a\x93\x2c\xe4\x7b\x18\xd6\x3f\xa2\x65\xc1\x08\xbd\x74\x2e";

void MakeDirectory(std::string const& path)
{
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        std::cerr << "cannot make " << path << '\n';
        std::exit(1);
    }
}

void Write(std::string const& directory, std::string const& name, std::string const& bytes)
{
    std::ofstream file(directory + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::cerr << "cannot write " << directory << "/" << name << '\n';
        std::exit(1);
    }
}

testserver::Key SessionKey()
{
    testserver::Key key;
    std::copy(fuzzinput::SessionKey.begin(), fuzzinput::SessionKey.end(), key.begin());
    return key;
}

std::string LogOnRequest()
{
    AuthenticateUserRequest request;
    request.mutable_user()->set_user_name("ada.lovelace");
    request.mutable_user()->mutable_user_security_descriptor()->set_password(
        "2C26B46B68FFC68FF99B453C1D30413413422D706483BFA0F98A5E886266E7AE");
    return request.SerializeAsString();
}

std::string LogOnReply()
{
    AuthenticateUserReply reply;
    reply.mutable_user()->set_user_id(fuzzinput::UserId);
    reply.mutable_user()->mutable_user_security_descriptor()->set_password(
        "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08");
    reply.mutable_user()->mutable_user_security_descriptor()->set_audits(0x8030);
    for (unsigned char const byte : fuzzinput::SessionKey) {
        reply.add_ekey(byte);
    }
    return reply.SerializeAsString();
}

// A recipient row reply that carries the SQL diagnostics of "no row".
template <typename RowReply>
std::string NoRowReply()
{
    RowReply reply;
    SQLDiagRec* const record = reply.mutable_sql_diag_rec();
    record->set_sqlc(100);
    record->set_sqls("02000");
    record->set_sqlm("no row was found");
    return reply.SerializeAsString();
}

// One message of the user's own and one of another author's.
std::string SelectMessageReply()
{
    vesk::SelectMessageReply reply;
    vesk::Message* const own = reply.add_message();
    own->set_message_id(301);
    own->set_message_user_id(fuzzinput::UserId);
    own->set_message_message_folder_id(12);
    own->set_message_subject("Quarterly figures");
    own->set_message_properties(3);
    vesk::Message* const received = reply.add_message();
    received->set_message_id(302);
    received->set_message_user_id(9);
    received->set_message_message_folder_id(40);
    received->set_message_subject("Re: Quarterly figures");
    received->set_message_properties(1);
    return reply.SerializeAsString();
}

std::string RecipientRows(int count)
{
    SelectMessageUserReply reply;
    for (int i = 0; i < count; ++i) {
        MessageUser* const row = reply.add_message_user();
        row->set_message_user_message_id(302);
        row->set_message_user_user_id(fuzzinput::UserId);
        row->set_message_user_message_folder_id(13 + i);
        row->set_message_user_properties(5);
    }
    return reply.SerializeAsString();
}

// A reply frame as the server writes it: header, HMAC, IV, tag and the
// record sealed under the session key.
std::string ReplyFrame(std::uint32_t majorOpcode, std::string const& record, bool swapped, std::string const& hmac)
{
    std::string code;
    std::string atag(16, '\0');
    if (!record.empty()) {
        testserver::Seal(SessionKey(), Ivec, record, code, atag);
    }
    testserver::FrameHeader header;
    header.sessionId = fuzzinput::SessionId;
    header.majorOpcode = majorOpcode;
    header.majorErcode = common::NoEr;
    header.minorErcode = common::NoEr;
    header.year = 2024;
    header.month = 3;
    header.day = 14;
    header.hour = 9;
    header.minute = 26;
    header.second = 53;
    header.hmacLength = static_cast<std::uint32_t>(hmac.size());
    header.codeLength = static_cast<std::uint32_t>(code.size());
    return header.encode(swapped) + hmac + Ivec + atag + code;
}

std::string SealedBody(std::string const& record)
{
    std::string code;
    std::string atag(16, '\0');
    testserver::Seal(SessionKey(), Ivec, record, code, atag);
    return Ivec + atag + code;
}

std::string ReplyInput(fuzzinput::ReplyKind kind, std::initializer_list<std::string> parts)
{
    std::string input(1, static_cast<char>(kind));
    for (std::string const& part : parts) {
        fuzzinput::AppendPart(input, part);
    }
    return input;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " DIRECTORY\n";
        return 2;
    }
    std::string const root = argv[1];
    MakeDirectory(root);
    std::string const frames = root + "/fuzz_framereader";
    std::string const bodies = root + "/fuzz_sealedbody";
    std::string const replies = root + "/fuzz_serverreplies";
    for (std::string const& directory : {frames, bodies, replies}) {
        MakeDirectory(directory);
    }

    Write(frames, "logon", ReplyFrame(common::AuthenticateUserOp, LogOnReply(), false, std::string()));
    Write(frames, "select-swapped", ReplyFrame(common::SelectMessageOp, SelectMessageReply(), true, std::string()));
    Write(frames, "empty-with-hmac",
          ReplyFrame(common::SelectMessageOp, std::string(), false, "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"));

    Write(bodies, "logon", SealedBody(LogOnReply()));
    Write(bodies, "select", SealedBody(SelectMessageReply()));

    Write(replies, "logon", ReplyInput(fuzzinput::ReplyKind::LogOn, {LogOnReply(), LogOnRequest()}));
    Write(replies, "select", ReplyInput(fuzzinput::ReplyKind::SelectMessage, {SelectMessageReply(), RecipientRows(1)}));
    Write(replies, "select-two-rows",
          ReplyInput(fuzzinput::ReplyKind::SelectMessage, {SelectMessageReply(), RecipientRows(2)}));
    Write(replies, "update", ReplyInput(fuzzinput::ReplyKind::UpdateRecipient, {NoRowReply<UpdateMessageUserReply>()}));
    Write(replies, "delete", ReplyInput(fuzzinput::ReplyKind::DeleteRecipient, {NoRowReply<DeleteMessageUserReply>()}));
    return 0;
}
