// The floor the WebSocket benchmarks are read against: a bare Beast client
// doing the same round trips with the test conference server, on the
// benchmark's own thread; and the same client behind a chain of bare thread
// hand-offs, the floor of a road that hands each text on that many times.
#ifndef CONFCTRL_BENCH_BARE_BEAST_CLIENT_H
#define CONFCTRL_BENCH_BARE_BEAST_CLIENT_H

#include <benchmark/benchmark.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "handoff.h"
#include "test_conf_server.h"

// Connects a bare client; false (the state skipped) when it cannot.
// Then each round() writes the text and reads the echo.
class BareBeastClient {
public:
    BareBeastClient() : ctx_(boost::asio::ssl::context::tls_client), ws_(ioc_, ctx_) {}

    bool Connect(benchmark::State &state, const confctrl_test::TestConfServer &server, const char *path)
    {
        namespace beast = boost::beast;
        namespace websocket = beast::websocket;
        namespace net = boost::asio;
        using tcp = net::ip::tcp;
        try {
            ctx_.load_verify_file(server.CaFile());
            ctx_.set_verify_mode(net::ssl::verify_peer);
            tcp::resolver resolver(ioc_);
            net::connect(beast::get_lowest_layer(ws_), resolver.resolve("127.0.0.1", std::to_string(server.Port())));
            SSL_set_tlsext_host_name(ws_.next_layer().native_handle(), "localhost");
            SSL_set1_host(ws_.next_layer().native_handle(), "localhost");
            ws_.next_layer().handshake(net::ssl::stream_base::client);
            ws_.set_option(websocket::stream_base::decorator(
                [](websocket::request_type &req) { req.set("X-Auth-Token", "bench-token"); }));
            ws_.handshake("localhost:" + std::to_string(server.Port()), path);
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            return false;
        }
        ws_.text(true);
        return true;
    }
    // Empty when the echo came back, else the error.
    std::string Round(const std::string &text)
    {
        boost::beast::error_code ec;
        ws_.write(boost::asio::buffer(text), ec);
        if (!ec) {
            ws_.read(buf_, ec);
        }
        buf_.consume(buf_.size());
        return ec ? ec.message() : std::string();
    }
    ~BareBeastClient()
    {
        boost::beast::error_code ignored;
        if (ws_.is_open()) {
            ws_.close(boost::beast::websocket::close_code::normal, ignored);
        }
    }

private:
    boost::asio::io_context ioc_;
    boost::asio::ssl::context ctx_;
    boost::beast::websocket::stream<boost::beast::ssl_stream<boost::asio::ip::tcp::socket>> ws_;
    boost::beast::flat_buffer buf_;
};

// The bare client on a thread of its own, the benchmark thread handing it
// each text through `relays` threads and getting the echo back the same
// way: 2 * (relays + 1) hand-offs a round trip.
inline void BareBeastBehindHandoffs(benchmark::State &state, const confctrl_test::TestConfServer &server,
                                    const char *path, const std::string &text, int relays)
{
    using bench_handoff::Mailbox;
    const int stops = relays + 1;  // the relays, then the client's thread
    std::vector<std::unique_ptr<Mailbox>> down, up;
    for (int i = 0; i < stops; ++i) {
        down.push_back(std::make_unique<Mailbox>());
        up.push_back(std::make_unique<Mailbox>());
    }
    BareBeastClient client;
    if (!client.Connect(state, server, path)) {
        return;
    }
    std::string failure;
    std::vector<std::thread> threads;
    for (int i = 0; i < stops; ++i) {
        threads.emplace_back([&, i] {
            for (uint64_t v = 1;; ++v) {
                if (!down[i]->Take(v)) {
                    return;
                }
                if (i + 1 < stops) {
                    down[i + 1]->Give(v);
                    if (!up[i + 1]->Take(v)) {
                        return;
                    }
                } else if (failure.empty()) {
                    failure = client.Round(text);
                }
                up[i]->Give(v);
            }
        });
    }
    uint64_t seq = 0;
    for (auto _ : state) {
        down[0]->Give(++seq);
        up[0]->Take(seq);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    for (int i = 0; i < stops; ++i) {
        down[i]->Stop();
        up[i]->Stop();
    }
    for (std::thread &t : threads) {
        t.join();
    }
}

inline void BareBeastRoundTrip(benchmark::State &state, const confctrl_test::TestConfServer &server, const char *path,
                               const std::string &text)
{
    BareBeastClient client;
    if (!client.Connect(state, server, path)) {
        return;
    }
    for (auto _ : state) {
        std::string failure = client.Round(text);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

#endif
