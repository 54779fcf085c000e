// The transport's costs: encoding the longest value a listing sends, fetching a large page, and
// what the transport adds to a request beyond a plain loopback round trip.
#include "core/url_encode.h"
#include "core/web_transport.h"
#include "sandbox/sandbox.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using vendelo::WebTransport;
using vendelo::sandbox::Sandbox;

// A listing description of 32,000 characters: words, HTML, punctuation and accented letters.
QString longDescription()
{
    const QString piece = QStringLiteral("<p align=\"center\">Caf\u00e9 table, 50% off & free shipping!</p>\r\n");
    QString text;
    while (text.size() < 32000)
        text += piece;
    text.truncate(32000);
    return text;
}

void BM_UrlEncodeDescription(benchmark::State& state)
{
    const QString description = longDescription();
    for (auto _ : state)
        benchmark::DoNotOptimize(vendelo::UrlEncode(description));
    state.SetBytesProcessed(state.iterations() * description.size());
}
BENCHMARK(BM_UrlEncodeDescription)->Unit(benchmark::kMicrosecond);

struct Server {
    Server()
    {
        sandbox.setPage("/big", std::string(2 * 1024 * 1024, 'x'));
        sandbox.setPage("/small", "<html><body>ok</body></html>");
        sandbox.start();
    }
    Sandbox sandbox;
};

Server& server()
{
    static Server instance;
    return instance;
}

void BM_TransportGet2MB(benchmark::State& state)
{
    WebTransport transport;
    const QString host = QString::fromStdString(server().sandbox.host());
    for (auto _ : state)
        benchmark::DoNotOptimize(transport.getPage(host, QStringLiteral("/big")));
    state.SetBytesProcessed(state.iterations() * 2 * 1024 * 1024);
}
BENCHMARK(BM_TransportGet2MB)->Unit(benchmark::kMillisecond);

void BM_TransportGetSmall(benchmark::State& state)
{
    WebTransport transport;
    const QString host = QString::fromStdString(server().sandbox.host());
    for (auto _ : state)
        benchmark::DoNotOptimize(transport.getPage(host, QStringLiteral("/small")));
}
BENCHMARK(BM_TransportGetSmall)->Unit(benchmark::kMicrosecond);

// The same request as a bare client on a kept-alive connection: the floor the transport is
// measured against.
void BM_RawLoopbackGetSmall(benchmark::State& state)
{
    httplib::Client client("127.0.0.1", server().sandbox.port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(client.Get("/small"));
}
BENCHMARK(BM_RawLoopbackGetSmall)->Unit(benchmark::kMicrosecond);

void BM_TransportPostSmall(benchmark::State& state)
{
    WebTransport transport;
    const QString host = QString::fromStdString(server().sandbox.host());
    for (auto _ : state)
        benchmark::DoNotOptimize(transport.postForm(host, QStringLiteral("/small"), QStringLiteral("a=1&b=Caf%E9")));
}
BENCHMARK(BM_TransportPostSmall)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // the transport waits in a Qt event loop
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
