// local_http_server.h: a small HTTP server on 127.0.0.1 for the loader's tests: fixed answers by path, some of
// them slow, stalled, redirected or broken on purpose. Nothing leaves the machine.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform_test {

// What serve() sends for one path. Each connection works on its own copy, so stalling and dripping
// start afresh with every request.
struct Answer {
    // All parameters have defaults and the constructor is implicit, so a map entry can be written
    // as {"/a", {200, "text"}}. The fields further down are set on the object afterwards.
    Answer(int status = 200, std::string body = {}, std::vector<std::string> headers = {})
        : status(status), body(std::move(body)), headers(std::move(headers)) {}
    int status;
    std::string body;
    // Whole header lines without a line end, such as "Location: /b"; serve() appends the line end.
    std::vector<std::string> headers;
    // When false, no Content-Length is sent and the client learns the end of the body only from
    // the close. When true, the full body size is announced even if stallAfter cuts the sending
    // short: 100 bytes with stallAfter 10 announce 100 and deliver 10.
    bool announceLength = true;
    /// Bytes of the body sent before the server stops sending and only holds the connection; -1 sends it all.
    long stallAfter = -1;
    /// A pause between chunks of 8 bytes: a slow server.
    std::chrono::milliseconds drip{0};
};

// One thread accepts and each connection gets a thread of its own, so a stalled answer does not
// hold up the others. The answers are not changed after construction, which lets those threads
// read them without a lock.
class LocalHttpServer {
public:
    // The socket listens before the acceptor thread starts, so a client may connect as soon as the
    // constructor returns; until it is accepted it waits in the backlog.
    explicit LocalHttpServer(std::map<std::string, Answer> answers) : m_answers(std::move(answers)) {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int yes = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 16);
        // The port was left at 0, which lets the system choose a free one; getsockname reads back
        // which one it was.
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { accept(); });
    }
    // The order matters: the flag ends the loops, joining the acceptor ensures that m_connections
    // no longer grows while it is walked, and the listener is closed only when nobody polls it any
    // more.
    ~LocalHttpServer() {
        m_stop = true;
        m_acceptor.join();
        for (std::thread& each : m_connections)
            each.join();
        ::close(m_listener);
    }
    // The threads hold a pointer to this object, so it must stay where it was built.
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // There is no slash at the end; the paths used as keys bring their own.
    [[nodiscard]] std::string address() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    [[nodiscard]] int port() const { return m_port; }

    /// A port on which nothing listens.
    static int closedPort() {
        // This socket is bound to a port the system picks but never listens, and it is closed
        // before the number is returned.
        const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

private:
    void accept() {
        while (!m_stop) {
            // Waiting at most 20 ms at a time lets the loop notice m_stop; a blocking accept would
            // keep the destructor waiting for one more client.
            pollfd ready{m_listener, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0) continue;
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) m_connections.emplace_back([this, connection] { serve(connection); });
        }
    }

    // A send may take only part of the bytes, so the rest is offered again. False means that the
    // peer is gone or the server is stopping, and serve() then sends no more.
    bool sendAll(int connection, std::string_view bytes) {
        while (!bytes.empty() && !m_stop) {
            // Without MSG_NOSIGNAL, a client that hangs up early would raise SIGPIPE and end the
            // whole test process.
            const ssize_t sent = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return !m_stop;
    }

    void holdUntilStopped() {
        while (!m_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    void serve(int connection) {
        std::string request;
        char buffer[2048];
        // The request head may arrive in pieces, so reading goes on to the blank line that ends
        // it.
        while (request.find("\r\n\r\n") == std::string::npos && !m_stop) {
            pollfd ready{connection, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0) continue;
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // The path lies between the first two spaces: "GET /a?x=1 HTTP/1.1" gives "/a?x=1", query
        // included. Without any space, npos + 1 wraps to 0 and the whole text is looked up.
        const auto start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        const auto it = m_answers.find(path);
        const Answer answer = it != m_answers.end() ? it->second : Answer{404, "not here"};
        std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " Answer\r\nConnection: close\r\n";
        if (answer.announceLength) head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
        for (const std::string& header : answer.headers)
            head += header + "\r\n";
        head += "\r\n";
        const std::string_view body = answer.body;
        const std::size_t sent = answer.stallAfter < 0 ? body.size() : static_cast<std::size_t>(answer.stallAfter);
        bool open = sendAll(connection, head);
        // With a drip, 20 bytes go out as 8, 8 and 4, each after a pause. Without one, the first
        // round sends everything and leaves the loop. A stallAfter of 0 skips the loop, so only
        // the head is sent.
        for (std::size_t at = 0; open && at < sent; at += 8) {
            if (answer.drip.count() > 0) std::this_thread::sleep_for(answer.drip);
            open = sendAll(connection,
                           body.substr(at, std::min<std::size_t>(answer.drip.count() > 0 ? 8 : sent, sent - at)));
            if (answer.drip.count() == 0) break;
        }
        if (open && answer.stallAfter >= 0) holdUntilStopped();
        ::shutdown(connection, SHUT_RDWR);
        ::close(connection);
    }

    std::map<std::string, Answer> m_answers;
    int m_listener = -1;
    int m_port = 0;
    // Atomic because the destructor sets it while the acceptor and the connection threads read it.
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;
};

} // namespace platform_test
