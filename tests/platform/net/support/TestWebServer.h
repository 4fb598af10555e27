// A small web server for tests, in the test process: HTTPS with a test certificate (or plain
// http), on 127.0.0.1 at a free port, one thread per connection. Each path answers as its
// route says; unknown paths answer 404. Stopped and joined by the destructor.
//
//   TestWebServer server(TestWebServer::Tls::Trusted);
//   server.Route("/getIp", {200, R"({"code":0,"data":{...}})"});
//   std::string url = server.Url("/getIp");
#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dhtest {

struct TestRoute {
  int status = 200;
  std::string body;
  std::vector<std::string> headers;  // extra header lines, "Location: ..." (no CRLF)
  // Read the request, then answer nothing until the client gives up.
  bool stall = false;
  // Instead of `body`: this many bytes of filler, sent with no Content-Length (the length is
  // known only when the connection closes) unless `declareLength`.
  size_t fillerBytes = 0;
  bool declareLength = false;
};

class TestWebServer {
 public:
  enum class Tls { None, Trusted, Untrusted };

  explicit TestWebServer(Tls tls = Tls::Trusted);
  ~TestWebServer();
  TestWebServer(const TestWebServer&) = delete;
  TestWebServer& operator=(const TestWebServer&) = delete;

  void Route(const std::string& path, TestRoute route);
  int port() const { return port_; }
  // "https://127.0.0.1:<port><path>" ("http://" without TLS).
  std::string Url(const std::string& path) const;
  // Requests received for a path so far.
  int RequestCount(const std::string& path) const;

  // A port on 127.0.0.1 where nothing listens (connections are refused).
  static int ClosedPort();

 private:
  void AcceptLoop();
  void Serve(int fd);

  Tls tls_;
  void* ctx_ = nullptr;  // SSL_CTX*
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptThread_;
  mutable std::mutex mutex_;
  std::map<std::string, TestRoute> routes_;
  std::map<std::string, int> counts_;
  std::vector<std::thread> connections_;
};

}  // namespace dhtest
