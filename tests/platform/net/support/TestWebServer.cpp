/*
 * A small HTTP/1.1 server for tests, listening on a free loopback port with or without TLS. One
 * thread accepts connections and starts a further thread for each, which reads a single request
 * head, looks up the route, answers and closes. Tests add routes and read counts from their own
 * thread, so mutex_ guards routes_, counts_ and the accept loop's additions to connections_. Waits
 * are cut into short slices between which stop_ is looked at, which lets the destructor join the
 * threads soon after setting it.
 */
#include "platform/net/support/TestWebServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/net/support/TestPki.h"

namespace dhtest {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kIoLimit = std::chrono::seconds(10);  // no connection is served longer

[[noreturn]] void Die(const char* what) {
  std::perror(what);
  std::abort();
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// One accepted connection, TLS or plain, on a socket whose reads and writes time out after
// 50 ms so that every wait can notice the server stopping.
struct Conn {
  int fd = -1;
  SSL* ssl = nullptr;
  const std::atomic<bool>* stop = nullptr;
  Clock::time_point deadline = Clock::now() + kIoLimit;

  // Checked between attempts, so a stop or the 10 s limit is noticed once the current socket call
  // has timed out.
  bool Alive() const { return !stop->load() && Clock::now() < deadline; }

  // > 0 bytes read; 0 closed or failed; -1 nothing yet.
  int Read(char* buf, int n) {
    if (ssl) {
      const int r = SSL_read(ssl, buf, n);
      if (r > 0) return r;
      const int e = SSL_get_error(ssl, r);
      // A socket timeout shows up as WANT_READ or WANT_WRITE, the TLS counterpart of EAGAIN: not a
      // failure, just nothing yet.
      return e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE ? -1 : 0;
    }
    const ssize_t r = recv(fd, buf, static_cast<size_t>(n), 0);
    if (r > 0) return static_cast<int>(r);
    return r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? -1 : 0;
  }

  // Sends all n bytes or returns false. Partial writes move data and n on; after a timeout both
  // stay the same, as OpenSSL expects a repeated SSL_write to have the same arguments.
  bool Write(const char* data, size_t n) {
    while (n > 0 && Alive()) {
      if (ssl) {
        const int r = SSL_write(ssl, data, static_cast<int>(n));
        if (r > 0) {
          data += r;
          n -= static_cast<size_t>(r);
          continue;
        }
        const int e = SSL_get_error(ssl, r);
        if (e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) return false;
      } else {
        const ssize_t r = send(fd, data, n, MSG_NOSIGNAL);
        if (r > 0) {
          data += r;
          n -= static_cast<size_t>(r);
          continue;
        }
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
      }
    }
    return n == 0;
  }

  // Plain connections have nothing to negotiate and pass at once. When a client rejects the
  // certificate this gives false, so no request is read or counted.
  bool Handshake() {
    if (!ssl) return true;
    while (Alive()) {
      const int r = SSL_accept(ssl);
      if (r == 1) return true;
      const int e = SSL_get_error(ssl, r);
      if (e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) return false;  // e.g. the client refused the certificate
    }
    return false;
  }
};

}  // namespace

TestWebServer::TestWebServer(Tls tls) : tls_(tls) {
  // A client that hangs up mid-body must not kill the test process.
  std::signal(SIGPIPE, SIG_IGN);
  if (tls_ != Tls::None) {
    const TestPki& pki = TestPki::Get();
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    const std::string& cert = tls_ == Tls::Trusted ? pki.serverCert : pki.untrustedCert;
    const std::string& key = tls_ == Tls::Trusted ? pki.serverKey : pki.untrustedKey;
    if (!ctx || SSL_CTX_use_certificate_file(ctx, cert.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, key.c_str(), SSL_FILETYPE_PEM) != 1) {
      ERR_print_errors_fp(stderr);
      std::abort();
    }
    ctx_ = ctx;
  }
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) Die("socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one, which getsockname reads back below, so test processes
  // running side by side do not collide.
  addr.sin_port = 0;
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) Die("bind");
  if (listen(listenFd_, 16) != 0) Die("listen");
  socklen_t len = sizeof addr;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, since AcceptLoop and the threads it starts use listenFd_ and ctx_.
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

TestWebServer::~TestWebServer() {
  stop_ = true;
  // Joined first: after this no thread adds to connections_, so the loop below needs no lock. The
  // socket and ctx_ are released only when the threads that use them have ended.
  acceptThread_.join();
  for (std::thread& t : connections_) t.join();
  close(listenFd_);
  if (ctx_) SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

void TestWebServer::Route(const std::string& path, TestRoute route) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = std::move(route);
}

std::string TestWebServer::Url(const std::string& path) const {
  return std::string(tls_ == Tls::None ? "http" : "https") + "://127.0.0.1:" + std::to_string(port_) + path;
}

int TestWebServer::RequestCount(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

int TestWebServer::ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) Die("bind");
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);  // bound but never listening: nothing accepts there
  return ntohs(addr.sin_port);
}

void TestWebServer::AcceptLoop() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    // Waits at most 20 ms, so that stop_ is seen even when no connection arrives.
    if (poll(&p, 1, 20) <= 0) continue;
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    // Finished threads stay in the list until the destructor joins them.
    connections_.emplace_back([this, fd] { Serve(fd); });
  }
}

void TestWebServer::Serve(int fd) {
  timeval tv{0, 50'000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  Conn c;
  c.fd = fd;
  c.stop = &stop_;
  if (ctx_) {
    c.ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
    SSL_set_fd(c.ssl, fd);
  }

  std::string request;
  bool gotHead = false;
  if (c.Handshake()) {
    char buf[4096];
    // The head may come in pieces, so they are gathered until the blank line. One that reaches
    // 16384 bytes without it gets no answer.
    while (c.Alive() && request.size() < 16384) {
      const int n = c.Read(buf, sizeof buf);
      if (n == 0) break;
      if (n < 0) continue;
      request.append(buf, static_cast<size_t>(n));
      if (request.find("\r\n\r\n") != std::string::npos) {
        gotHead = true;
        break;
      }
    }
  }

  if (gotHead) {
    // "GET /path?query HTTP/1.1"
    std::string path = "/";
    const size_t sp1 = request.find(' ');
    const size_t sp2 = sp1 == std::string::npos ? sp1 : request.find(' ', sp1 + 1);
    if (sp2 != std::string::npos) path = request.substr(sp1 + 1, sp2 - sp1 - 1);
    // /ok?x=1 becomes /ok; without a question mark find gives npos and the whole path is kept.
    path = path.substr(0, path.find('?'));
    TestRoute route;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Counted before the lookup, so unknown paths answered with 404 count too. route is a copy,
      // which lets the lock go before the slow writing.
      ++counts_[path];
      auto it = routes_.find(path);
      if (it != routes_.end()) route = it->second;
      else {
        route.status = 404;
        route.body = "not found";
      }
    }
    // Sends nothing and swallows input until the client closes (Read gives 0), the server stops or
    // the connection's 10 s run out.
    if (route.stall) {
      char buf[512];
      while (c.Alive() && c.Read(buf, sizeof buf) != 0) {
      }
    } else {
      const bool filler = route.fillerBytes > 0;
      std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n";
      head += "Content-Type: application/json; charset=utf-8\r\n";
      for (const std::string& h : route.headers) head += h + "\r\n";
      // Filler without declareLength sends no length at all, so the client learns the end of the
      // body from the closed connection.
      if (!filler) head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
      if (filler && route.declareLength) head += "Content-Length: " + std::to_string(route.fillerBytes) + "\r\n";
      head += "Connection: close\r\n\r\n";
      if (c.Write(head.data(), head.size())) {
        if (filler) {
          const std::string chunk(16384, 'x');
          for (size_t sent = 0; sent < route.fillerBytes;) {
            // The last piece may be shorter: 40000 bytes would go out as 16384, 16384 and 7232.
            const size_t n = std::min(chunk.size(), route.fillerBytes - sent);
            if (!c.Write(chunk.data(), n)) break;
            sent += n;
          }
        } else {
          c.Write(route.body.data(), route.body.size());
        }
      }
    }
  }
  // Must come before close(fd), since SSL_shutdown still writes its closing notice to the socket.
  if (c.ssl) {
    SSL_shutdown(c.ssl);
    SSL_free(c.ssl);
  }
  close(fd);
}

}  // namespace dhtest
