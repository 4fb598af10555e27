/*
 * Builds a small certificate set with OpenSSL and writes it as PEM files in a fresh temporary
 * folder. Make creates the keys, signs the certificates and writes them; Get runs it once through
 * a function-local static and removes the files when that static is destroyed. Creating a
 * certificate follows a fixed order, since later fields are derived from earlier ones and the
 * signature covers them. A failure caught by Check ends the process, so callers of Get have no
 * error to handle.
 */
#include "platform/net/support/TestPki.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>

namespace dhtest {

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "test certificates: %s failed\n", what);
    std::abort();
  }
}

EVP_PKEY* NewKey() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  Check(key != nullptr, "key generation");
  return key;
}

// Builds one extension from its OpenSSL config text and appends it, which is what -1 asks for.
// X509_add_ext stores a copy, so ext is freed here.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  Check(ext != nullptr, "certificate extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate for `key` named `commonName`, signed by `issuerKey` under `issuer` (itself
// when null), valid from a day ago for a day.
X509* NewCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool isCa, long serial) {
  X509* cert = X509_new();
  // The field counts from zero: 2 means X.509 version 3, which extensions require.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -86400);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
  X509_set_pubkey(cert, key);
  // Points into cert, so the entry added below changes the certificate itself. It has to be there
  // before a self-signed certificate copies it as its issuer name.
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  X509* signer = issuer ? issuer : cert;
  X509_set_issuer_name(cert, X509_get_subject_name(signer));
  // Must precede the authority key identifier: when self-signed, signer is cert, and that
  // extension reads the identifier set here. The hash is taken from the public key set above.
  AddExtension(cert, signer, NID_subject_key_identifier, "hash");
  AddExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
  if (isCa) {
    AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert, signer, NID_key_usage, "critical,digitalSignature");
    AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
    AddExtension(cert, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  }
  // Last, because the signature covers the fields above. X509_sign returns the signature length,
  // or 0 on failure.
  Check(X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
  return cert;
}

void WriteCert(const std::string& path, X509* cert) {
  FILE* f = std::fopen(path.c_str(), "wb");
  Check(f && PEM_write_X509(f, cert) == 1, "writing a certificate");
  std::fclose(f);
}

void WriteKey(const std::string& path, EVP_PKEY* key) {
  FILE* f = std::fopen(path.c_str(), "wb");
  Check(f && PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "writing a key");
  std::fclose(f);
}

TestPki Make() {
  TestPki pki;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/dh-pki-XXXXXX";
  // mkdtemp overwrites the six X characters in place, so pattern holds the real path afterwards.
  Check(mkdtemp(pattern.data()) != nullptr, "making a temporary folder");
  pki.dir = pattern;
  pki.caFile = pki.dir + "/ca.pem";
  pki.serverCert = pki.dir + "/server.pem";
  pki.serverKey = pki.dir + "/server.key";
  pki.untrustedCert = pki.dir + "/untrusted.pem";
  pki.untrustedKey = pki.dir + "/untrusted.key";

  EVP_PKEY* caKey = NewKey();
  X509* ca = NewCert(caKey, "Duskhouse Test CA", nullptr, nullptr, true, 1);
  EVP_PKEY* serverKey = NewKey();
  X509* server = NewCert(serverKey, "127.0.0.1", ca, caKey, false, 2);
  EVP_PKEY* rogueKey = NewKey();
  // Same name and addresses as the server certificate; what sets it apart is that it signs itself
  // instead of being signed by ca.
  X509* rogue = NewCert(rogueKey, "127.0.0.1", nullptr, nullptr, false, 3);

  WriteCert(pki.caFile, ca);
  WriteCert(pki.serverCert, server);
  WriteKey(pki.serverKey, serverKey);
  WriteCert(pki.untrustedCert, rogue);
  WriteKey(pki.untrustedKey, rogueKey);
  for (X509* c : {ca, server, rogue}) X509_free(c);
  for (EVP_PKEY* k : {caKey, serverKey, rogueKey}) EVP_PKEY_free(k);
  return pki;
}

}  // namespace

const TestPki& TestPki::Get() {
  // Removes the files when the test process ends.
  struct Owner {
    TestPki pki = Make();
    ~Owner() {
      for (const std::string* f : {&pki.caFile, &pki.serverCert, &pki.serverKey, &pki.untrustedCert, &pki.untrustedKey})
        std::remove(f->c_str());
      // After the files, as remove works on a folder only when it is empty.
      std::remove(pki.dir.c_str());
    }
  };
  static const Owner owner;
  return owner.pki;
}

}  // namespace dhtest
