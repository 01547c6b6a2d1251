// The floor the WebSocket benchmarks are read against: a bare Beast client
// doing the same round trips with the test conference server, on the
// benchmark's own thread.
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

#include <string>

#include "test_conf_server.h"

inline void BareBeastRoundTrip(benchmark::State &state, const confctrl_test::TestConfServer &server, const char *path,
                               const std::string &text)
{
    namespace beast = boost::beast;
    namespace websocket = beast::websocket;
    namespace net = boost::asio;
    namespace ssl = net::ssl;
    using tcp = net::ip::tcp;

    net::io_context ioc;
    ssl::context ctx(ssl::context::tls_client);
    ctx.load_verify_file(server.CaFile());
    ctx.set_verify_mode(ssl::verify_peer);
    websocket::stream<beast::ssl_stream<tcp::socket>> ws(ioc, ctx);
    try {
        tcp::resolver resolver(ioc);
        net::connect(beast::get_lowest_layer(ws), resolver.resolve("127.0.0.1", std::to_string(server.Port())));
        SSL_set_tlsext_host_name(ws.next_layer().native_handle(), "localhost");
        SSL_set1_host(ws.next_layer().native_handle(), "localhost");
        ws.next_layer().handshake(ssl::stream_base::client);
        ws.set_option(websocket::stream_base::decorator(
            [](websocket::request_type &req) { req.set("X-Auth-Token", "bench-token"); }));
        ws.handshake("localhost:" + std::to_string(server.Port()), path);
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
        return;
    }
    ws.text(true);
    beast::flat_buffer buf;
    for (auto _ : state) {
        beast::error_code ec;
        ws.write(net::buffer(text), ec);
        if (!ec) {
            ws.read(buf, ec);
        }
        if (ec) {
            state.SkipWithError(ec.message().c_str());
            break;
        }
        buf.consume(buf.size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    beast::error_code ignored;
    ws.close(websocket::close_code::normal, ignored);
}

#endif
