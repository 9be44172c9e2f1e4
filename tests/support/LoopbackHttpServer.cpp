/*
 * Serves canned HTTP answers from one background thread that polls the listening socket and the
 * connections together. The constructor prepares the optional TLS state and the socket, then
 * starts the thread; the destructor raises a stop flag and joins it. Each connection keeps its own
 * progress, and a step takes it through handshake, request and answer until its socket would
 * block. Reads and writes look the same to that step with or without TLS. The thread shares only
 * atomics with the test while it runs; routes, port and TLS state are set before it starts.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/ecp.h>
#include <mbedtls/entropy.h>
#include <mbedtls/oid.h>
#include <mbedtls/pk.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

// The server's key and a self-signed certificate for 127.0.0.1, made fresh
// for each server, and the TLS settings every connection shares.
struct LoopbackHttpServer::TlsState {
    // These contexts point at one another: the generator at the entropy source, the configuration
    // at the generator, key and certificate. They must therefore stay at one address and live
    // together, which is why copying is deleted below.
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context drbg;
    mbedtls_pk_context key;
    mbedtls_x509_crt cert;
    mbedtls_ssl_config config;
    std::string pem;

    TlsState() {
        mbedtls_entropy_init(&entropy);
        mbedtls_ctr_drbg_init(&drbg);
        mbedtls_pk_init(&key);
        mbedtls_x509_crt_init(&cert);
        mbedtls_ssl_config_init(&config);
        static const unsigned char kPersonal[] = "lingtai loopback";
        // The order matters: key generation draws from the seeded generator, and mbedtls_pk_ec
        // gives a usable key only after mbedtls_pk_setup has chosen the EC type.
        if (mbedtls_ctr_drbg_seed(&drbg, mbedtls_entropy_func, &entropy, kPersonal, sizeof kPersonal) != 0 ||
            mbedtls_pk_setup(&key, mbedtls_pk_info_from_type(MBEDTLS_PK_ECKEY)) != 0 ||
            mbedtls_ecp_gen_key(MBEDTLS_ECP_DP_SECP256R1, mbedtls_pk_ec(key), mbedtls_ctr_drbg_random, &drbg) != 0)
            throw std::runtime_error("loopback TLS: no key");
        MakeCertificate();
        // For PEM input mbedTLS wants the terminating zero counted in the length, hence the + 1.
        if (mbedtls_x509_crt_parse(&cert, reinterpret_cast<const unsigned char*>(pem.c_str()), pem.size() + 1) != 0 ||
            mbedtls_ssl_config_defaults(&config, MBEDTLS_SSL_IS_SERVER, MBEDTLS_SSL_TRANSPORT_STREAM,
                                        MBEDTLS_SSL_PRESET_DEFAULT) != 0 ||
            mbedtls_ssl_conf_own_cert(&config, &cert, &key) != 0)
            throw std::runtime_error("loopback TLS: no configuration");
        mbedtls_ssl_conf_rng(&config, mbedtls_ctr_drbg_random, &drbg);
    }
    ~TlsState() {
        // Freed in reverse order of use, so nothing is released while a context that points at it
        // is still in place.
        mbedtls_ssl_config_free(&config);
        mbedtls_x509_crt_free(&cert);
        mbedtls_pk_free(&key);
        mbedtls_ctr_drbg_free(&drbg);
        mbedtls_entropy_free(&entropy);
    }
    TlsState(const TlsState&) = delete;
    TlsState& operator=(const TlsState&) = delete;

    void MakeCertificate() {
        mbedtls_x509write_cert w;
        mbedtls_x509write_crt_init(&w);
        mbedtls_mpi serial;
        mbedtls_mpi_init(&serial);
        // subjectAltName: one iPAddress, 127.0.0.1.
        static const unsigned char kSan[] = {0x30, 0x06, 0x87, 0x04, 127, 0, 0, 1};
        unsigned char buf[4096] = {};
        mbedtls_x509write_crt_set_version(&w, MBEDTLS_X509_CRT_VERSION_3);
        mbedtls_x509write_crt_set_md_alg(&w, MBEDTLS_MD_SHA256);
        // The same key stands for subject and issuer, which makes the certificate self-signed.
        mbedtls_x509write_crt_set_subject_key(&w, &key);
        mbedtls_x509write_crt_set_issuer_key(&w, &key);
        // The chain stops at the first call that fails. Equal subject and issuer names and the CA
        // flag (1, with path length 0) let a client load this one certificate as its own root.
        const bool ok = mbedtls_mpi_lset(&serial, 1) == 0 && mbedtls_x509write_crt_set_serial(&w, &serial) == 0 &&
                        mbedtls_x509write_crt_set_subject_name(&w, "CN=127.0.0.1") == 0 &&
                        mbedtls_x509write_crt_set_issuer_name(&w, "CN=127.0.0.1") == 0 &&
                        mbedtls_x509write_crt_set_validity(&w, "20200101000000", "20991231235959") == 0 &&
                        mbedtls_x509write_crt_set_basic_constraints(&w, 1, 0) == 0 &&
                        mbedtls_x509write_crt_set_extension(&w, MBEDTLS_OID_SUBJECT_ALT_NAME,
                                                            MBEDTLS_OID_SIZE(MBEDTLS_OID_SUBJECT_ALT_NAME), 0, kSan,
                                                            sizeof kSan) == 0 &&
                        mbedtls_x509write_crt_pem(&w, buf, sizeof buf, mbedtls_ctr_drbg_random, &drbg) == 0;
        // Both are freed before the result is checked, so the throw leaks neither.
        mbedtls_mpi_free(&serial);
        mbedtls_x509write_crt_free(&w);
        if (!ok) throw std::runtime_error("loopback TLS: no certificate");
        pem = reinterpret_cast<const char*>(buf);
    }
};

// One connection: its TLS session when TLS is on, what it asked and what it
// is being sent.
struct LoopbackHttpServer::Client {
    int fd = -1;
    // Null on a plain connection; Read and Write choose their path by it.
    std::unique_ptr<mbedtls_ssl_context> ssl;
    bool handshaken = false;
    std::string in;
    bool requestRead = false;
    std::string out;
    size_t outPos = 0;
    // Points into the server's routes, which do not change while the thread runs.
    const std::string* repeat = nullptr;
    bool finished = false;  // answered in full, write side shut
    bool dead = false;
    // The poll events to wait for next. It begins with POLLIN because the client speaks first, in
    // HTTP as in a TLS handshake.
    short wants = POLLIN;

    // Bytes moved (> 0), 0 when the socket must wait (wants says for what),
    // -1 when the connection is over.
    ssize_t Read(char* buf, size_t n) {
        if (ssl) return Tls(mbedtls_ssl_read(ssl.get(), reinterpret_cast<unsigned char*>(buf), n));
        const ssize_t r = ::recv(fd, buf, n, MSG_DONTWAIT);
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Wait(POLLIN);
        // A recv of 0 means the peer has closed its sending side, so it counts as over, not as
        // waiting.
        return r > 0 ? r : -1;
    }
    ssize_t Write(const char* buf, size_t n) {
        if (ssl) return Tls(mbedtls_ssl_write(ssl.get(), reinterpret_cast<const unsigned char*>(buf), n));
        // MSG_NOSIGNAL turns a send to a client that has gone into an error; otherwise SIGPIPE
        // could end the whole test process.
        const ssize_t r = ::send(fd, buf, n, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Wait(POLLOUT);
        return r > 0 ? r : -1;
    }
    ssize_t Wait(short what) {
        wants = what;
        return 0;
    }
    // Turns an mbedTLS result into the convention of Read and Write. The event comes from the
    // result and not from the call, since a TLS read may need to write and the reverse. A 0
    // becomes -1, so the handshake, where 0 is success, tests for that first.
    ssize_t Tls(int r) {
        if (r == MBEDTLS_ERR_SSL_WANT_READ) return Wait(POLLIN);
        if (r == MBEDTLS_ERR_SSL_WANT_WRITE) return Wait(POLLOUT);
        return r > 0 ? r : -1;
    }

    // The BIO callbacks carry TLS records over the raw socket. A full or empty socket buffer must
    // be reported as WANT_WRITE or WANT_READ, since mbedTLS takes other negative values as
    // failure.
    static int BioSend(void* ctx, const unsigned char* buf, size_t n) {
        const ssize_t r = ::send(static_cast<Client*>(ctx)->fd, buf, n, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r >= 0) return static_cast<int>(r);
        return errno == EAGAIN || errno == EWOULDBLOCK ? MBEDTLS_ERR_SSL_WANT_WRITE : -1;
    }
    static int BioRecv(void* ctx, unsigned char* buf, size_t n) {
        const ssize_t r = ::recv(static_cast<Client*>(ctx)->fd, buf, n, MSG_DONTWAIT);
        if (r >= 0) return static_cast<int>(r);
        return errno == EAGAIN || errno == EWOULDBLOCK ? MBEDTLS_ERR_SSL_WANT_READ : -1;
    }
};

LoopbackHttpServer::LoopbackHttpServer(std::map<std::string, Route> routes, Tls tls) : routes_(std::move(routes)) {
    if (tls == Tls::on) tls_ = std::make_unique<TlsState>();
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("bind/listen failed");
    }
    port_ = ntohs(addr.sin_port);
    // Started last, because Run uses the socket and TLS state set above. The socket already
    // listens, so a client may connect as soon as the constructor returns.
    thread_ = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The flag must come before the join, or Run would not end. The listening socket is closed
    // after it, as the thread polls that socket until then.
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
}

std::string LoopbackHttpServer::Url(std::string_view pathAndQuery) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + std::string(pathAndQuery);
}

const std::string& LoopbackHttpServer::CaPem() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return tls_ ? tls_->pem : none;
}

std::string LoopbackHttpServer::Response(std::string_view statusLine, std::string_view headerLines,
                                         std::string_view body) {
    // Each line in headerLines must bring its own CRLF, since Content-Length follows directly. A
    // body of 5 bytes gives "Content-Length: 5".
    std::string r(statusLine);
    r += "\r\n";
    r += headerLines;
    r += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    r += body;
    return r;
}

void LoopbackHttpServer::Run() {
    std::vector<std::unique_ptr<Client>> clients;
    // Moves one connection on as far as its socket allows.
    auto step = [&](Client& c) {
        // Cleared first, then set by whatever blocks. It stays 0 when nothing is left to do, and
        // poll then reports only hang-ups and errors.
        c.wants = 0;
        if (c.ssl && !c.handshaken) {
            const int r = mbedtls_ssl_handshake(c.ssl.get());
            if (r != 0) {
                if (c.Tls(r) < 0) c.dead = true;
                return;
            }
            c.handshaken = true;
        }
        // A request may arrive in pieces, so the blank line is sought in all that was collected.
        // Under TLS, decrypted bytes may wait inside the session where poll cannot see them, so
        // reading goes on until Read says to wait.
        while (!c.requestRead) {
            char buf[2048];
            const ssize_t n = c.Read(buf, sizeof buf);
            if (n < 0) c.dead = true;
            if (n <= 0) return;
            c.in.append(buf, static_cast<size_t>(n));
            if (c.in.find("\r\n\r\n") == std::string::npos) continue;
            c.requestRead = true;
            // Counted before the route lookup, so requests without a route count too.
            ++seen_;
            // "GET /path?query HTTP/1.1"
            const size_t start = c.in.find(' ') + 1;
            // For "GET /a?x=1 HTTP/1.1" start is 4 and end is 6, which gives the key "/a".
            const size_t end = c.in.find_first_of(" ?", start);
            const auto route = routes_.find(c.in.substr(start, end - start));
            if (route == routes_.end()) return;  // never answered
            c.out = route->second.response;
            if (!route->second.repeat.empty()) c.repeat = &route->second.repeat;
        }
        if (c.finished || (c.out.empty() && !c.repeat)) return;
        // One refill of an endless body per step, so the loop comes round to
        // the other connections and to stopping.
        bool refilled = false;
        while (!stop_) {
            if (c.outPos == c.out.size()) {
                if (!c.repeat) {
                    // The TLS closing message has to go out before the socket's write side is
                    // shut.
                    if (c.ssl) mbedtls_ssl_close_notify(c.ssl.get());
                    ::shutdown(c.fd, SHUT_WR);
                    c.finished = true;
                    return;
                }
                // After one copy of the repeated text the step gives way, asking for POLLOUT so
                // that the next round carries on here.
                if (refilled) {
                    c.wants = POLLOUT;
                    return;
                }
                c.out = *c.repeat;
                c.outPos = 0;
                refilled = true;
            }
            const ssize_t k = c.Write(c.out.data() + c.outPos, c.out.size() - c.outPos);
            if (k < 0) c.dead = true;
            // On 0 outPos stays put, so the next step repeats the same write, as mbedTLS requires
            // after an unfinished one.
            if (k <= 0) return;
            c.outPos += static_cast<size_t>(k);
            sent_ += k;
        }
    };

    while (!stop_) {
        std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
        for (const auto& c : clients) fds.push_back({c->fd, static_cast<short>(c->dead ? 0 : c->wants), 0});
        // The 20 ms timeout bounds how long an idle server takes to notice the stop flag.
        if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd >= 0) {
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
                auto c = std::make_unique<Client>();
                c->fd = fd;
                if (tls_) {
                    c->ssl = std::make_unique<mbedtls_ssl_context>();
                    mbedtls_ssl_init(c->ssl.get());
                    if (mbedtls_ssl_setup(c->ssl.get(), &tls_->config) != 0) c->dead = true;
                    // The callbacks keep this raw pointer. The vector moves only the unique_ptr,
                    // so the Client's address holds as the list grows.
                    mbedtls_ssl_set_bio(c->ssl.get(), c.get(), &Client::BioSend, &Client::BioRecv, nullptr);
                }
                clients.push_back(std::move(c));
            }
        }
        // Entry 0 is the listener, so entry i belongs to clients[i - 1]. A client accepted in this
        // round has no entry yet and waits for the next poll.
        for (size_t i = 1; i < fds.size(); ++i) {
            Client& c = *clients[i - 1];
            if (c.dead || !(fds[i].revents & (POLLIN | POLLOUT | POLLHUP | POLLERR))) continue;
            step(c);
        }
    }
    // Client has no destructor, and finished or dead ones stay listed to keep the indexes matched,
    // so sessions and sockets are released here.
    for (const auto& c : clients) {
        if (c->ssl) mbedtls_ssl_free(c->ssl.get());
        ::close(c->fd);
    }
}
