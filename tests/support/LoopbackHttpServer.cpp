#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

LoopbackHttpServer::LoopbackHttpServer(std::map<std::string, std::string> routes)
    : routes_(std::move(routes)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("bind/listen failed");
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
}

std::string LoopbackHttpServer::Url(std::string_view pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(pathAndQuery);
}

std::string LoopbackHttpServer::Response(std::string_view statusLine, std::string_view headerLines,
                                         std::string_view body) {
    std::string r(statusLine);
    r += "\r\n";
    r += headerLines;
    r += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    r += body;
    return r;
}

void LoopbackHttpServer::Run() {
    struct Client {
        int fd;
        std::string in;
        bool done; // request read (answered, or left hanging)
    };
    std::vector<Client> clients;
    while (!stop_) {
        std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
        for (const auto& c : clients) fds.push_back({c.fd, static_cast<short>(c.done ? 0 : POLLIN), 0});
        if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd >= 0) clients.push_back({fd, {}, false});
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            Client& c = clients[i - 1];
            if (c.done || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[2048];
            const ssize_t n = ::recv(c.fd, buf, sizeof(buf), 0);
            if (n <= 0) {
                c.done = true;
                continue;
            }
            c.in.append(buf, static_cast<size_t>(n));
            if (c.in.find("\r\n\r\n") == std::string::npos) continue;
            c.done = true;
            ++seen_;
            // "GET /path?query HTTP/1.1"
            const size_t start = c.in.find(' ') + 1;
            const size_t end = c.in.find_first_of(" ?", start);
            const auto route = routes_.find(c.in.substr(start, end - start));
            if (route == routes_.end()) continue; // never answered
            const std::string& out = route->second;
            size_t sent = 0;
            while (sent < out.size()) {
                const ssize_t k = ::send(c.fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (k <= 0) break;
                sent += static_cast<size_t>(k);
            }
            ::shutdown(c.fd, SHUT_WR);
        }
    }
    for (const auto& c : clients) ::close(c.fd);
}
