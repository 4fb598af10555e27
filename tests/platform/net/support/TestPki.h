// Throwaway certificates for tests, made once per test process under a fresh temporary
// folder: a certificate authority, a server certificate it signed for 127.0.0.1 and
// "localhost", and an unrelated self-signed server certificate that nothing trusts.
#pragma once

#include <string>

namespace dhtest {

struct TestPki {
  std::string dir;           // the temporary folder holding the files below
  std::string caFile;        // PEM: the authority tests trust
  std::string serverCert;    // PEM: signed by the authority, for 127.0.0.1 and localhost
  std::string serverKey;
  std::string untrustedCert; // PEM: self-signed, for 127.0.0.1 and localhost
  std::string untrustedKey;

  // Made on first use; aborts the test run if OpenSSL cannot make them.
  static const TestPki& Get();
};

}  // namespace dhtest
