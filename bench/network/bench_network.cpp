#include "network/cryptographer.h"
#include "network/message.h"
#include "network/messagedispatcher.h"

#include "testserver/rawtlsclient.h"
#include "testserver/testserver.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

unsigned char const Key[16] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3};

std::string Body(std::size_t size)
{
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        body[i] = char(i * 7 + 1);
    }
    return body;
}

void Check(bool succeeded, char const* what)
{
    if (!succeeded) {
        throw std::runtime_error(what);
    }
}

struct ContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// The cipher alone, as the frame calls it: a fresh context per call, the
// default 12-byte nonce, one update.
void RawSeal(unsigned char* in, unsigned char* out, int length, unsigned char* ivec, unsigned char* atag)
{
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    int written = 0;
    Check(EVP_EncryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, Key, ivec) == 1
              && EVP_EncryptUpdate(context.get(), out, &written, in, length) == 1
              && EVP_EncryptFinal_ex(context.get(), out + written, &written) == 1
              && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, 16, atag) == 1,
          "raw seal");
}

void RawOpen(unsigned char* in, unsigned char* out, int length, unsigned char* ivec, unsigned char* atag)
{
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    int written = 0;
    Check(EVP_DecryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, Key, ivec) == 1
              && EVP_DecryptUpdate(context.get(), out, &written, in, length) == 1
              && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, 16, atag) == 1
              && EVP_DecryptFinal_ex(context.get(), out + written, &written) == 1,
          "raw open");
}

void MessageSealOpen(benchmark::State& state)
{
    const std::size_t size = std::size_t(state.range(0));
    Message message(4433, "localhost");
    message.setBody(Body(size));
    for (auto _ : state) {
        Check(message.encrypt(Key) == int(size), "encrypt");
        Check(message.decrypt(Key) == int(size), "decrypt");
        benchmark::DoNotOptimize(message.getBody().data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size) * 2);
}

void RawEvpSealOpen(benchmark::State& state)
{
    const std::size_t size = std::size_t(state.range(0));
    std::string body = Body(size);
    std::string code(size, '\0');
    unsigned char ivec[16] = {};
    unsigned char atag[16];
    auto* plain = reinterpret_cast<unsigned char*>(&body[0]);
    auto* sealed = reinterpret_cast<unsigned char*>(&code[0]);
    for (auto _ : state) {
        RawSeal(plain, sealed, int(size), ivec, atag);
        RawOpen(sealed, plain, int(size), ivec, atag);
        benchmark::DoNotOptimize(body.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size) * 2);
}

// One exchange: connect, handshake, seal, send, receive, open. As in the
// program, the request is a string of its own that the dispatcher seals
// where it lies and the reply is taken out of it; making the request and
// dropping the reply are left out of the time, as the bare round trip
// below reuses both of its buffers. The server answers with a frame sealed
// in advance, so that its own work is not counted either.
void DispatchRoundTrip(benchmark::State& state)
{
    const std::size_t size = std::size_t(state.range(0));
    testserver::TestServer server;
    Check(server.start(), "test server");
    server.servePreparedReply(Body(size));
    MessageDispatcher::setServerName("localhost");
    MessageDispatcher::setServerPort(server.port());
    MessageDispatcher::setSessionId(0);
    TheCryptographer::instance()->clear();
    const std::string body = Body(size);
    for (auto _ : state) {
        state.PauseTiming();
        std::string request = body;
        state.ResumeTiming();
        MessageDispatcher dispatcher(common::SelectDocumentOp, common::NoOp, std::move(request));
        Check(dispatcher.dispatch() && dispatcher.getMajorErcode() == common::NoEr, "dispatch");
        std::string reply = dispatcher.takeReply();
        Check(reply.size() == size, "reply");
        state.PauseTiming();
        reply = std::string();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size) * 2);
}

// The same round trip over bare TLS, to set the exchange against: connect,
// the verified handshake, the request written and as many bytes read back
// from an echo of the test server's, with no frame and no sealing.
void RawTlsRoundTrip(benchmark::State& state)
{
    const std::size_t size = std::size_t(state.range(0));
    testserver::TestServer server;
    Check(server.start(), "test server");
    server.serveBareEchoes(size);
    testserver::RawTlsClient client;
    const std::string request = Body(size);
    std::string reply;
    for (auto _ : state) {
        Check(client.exchange(server.port(), request, size, reply) != 0, "raw exchange");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size) * 2);
}

const std::int64_t OneKiB = 1024;
const std::int64_t SixtyFourKiB = 64 * 1024;
const std::int64_t EightMiB = 8 * 1024 * 1024;

} // namespace

BENCHMARK(MessageSealOpen)->Arg(OneKiB)->Arg(SixtyFourKiB)->Arg(EightMiB);
BENCHMARK(RawEvpSealOpen)->Arg(OneKiB)->Arg(SixtyFourKiB)->Arg(EightMiB);
BENCHMARK(DispatchRoundTrip)->Arg(100)->Arg(EightMiB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawTlsRoundTrip)->Arg(100)->Arg(EightMiB)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // Before the first exchange: the client loads its trust store once.
    testserver::trustTestAuthority();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
