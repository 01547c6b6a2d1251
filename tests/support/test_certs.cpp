/*
 * Builds a throw-away CA and one server certificate with OpenSSL and returns them as PEM text.
 * GenerateTestCerts makes the CA first, because the server certificate takes its issuer name, its
 * authority key identifier and its signature from it. Both go through the same steps: NewCert
 * fills in the basic fields, AddExt adds extensions, and the signature comes last because it
 * covers everything set before. Failures checked on the way throw through Fail, and the owning
 * pointers release the OpenSSL objects built so far.
 */
#include "test_certs.h"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace confctrl_test {
namespace {

struct PkeyFree { void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); } };
struct X509Free { void operator()(X509 *p) const { X509_free(p); } };
struct BioFree { void operator()(BIO *p) const { BIO_free(p); } };
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using X509Ptr = std::unique_ptr<X509, X509Free>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

[[noreturn]] void Fail(const char *what) {
    throw std::runtime_error(std::string("test certificates: ") + what);
}

PkeyPtr NewKey() {
    // P-256 keeps start-up fast, also under the sanitizers.
    PkeyPtr key(EVP_EC_gen("P-256"));
    if (!key) Fail("key generation");
    return key;
}

// The context lets OpenSSL derive values from the certificates: "hash" is computed from the
// subject's public key, and "keyid:always" is copied from the issuer's subject key identifier. The
// public key must therefore be set before this call, and the CA needs its own identifier before a
// server certificate refers to it. For a self-signed certificate, pass it as both cert and issuer.
void AddExt(X509 *cert, X509 *issuer, int nid, const std::string &value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (ext == nullptr) Fail("extension");
    // X509_add_ext stores a copy, so the extension is freed here whether or not adding it worked;
    // the result is kept until after that.
    const int ok = X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
    if (ok != 1) Fail("extension");
}

X509Ptr NewCert(EVP_PKEY *key, const std::string &commonName) {
    X509Ptr cert(X509_new());
    if (!cert) Fail("certificate");
    // The version field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) Fail("serial");
    // With the top bit clear, the serial is a positive integer that fits in 16 encoded bytes;
    // otherwise DER would need a leading zero byte.
    serial[0] &= 0x7f;
    BIGNUM *bn = BN_bin2bn(serial, sizeof serial, nullptr);
    // The number is written straight into the certificate's own serial field. The BIGNUM has no
    // owning pointer, so both paths free it by hand; BN_free accepts null.
    if (bn == nullptr || BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get())) == nullptr) {
        BN_free(bn);
        Fail("serial");
    }
    BN_free(bn);
    // Valid from an hour ago so clock skew between threads never matters.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME *name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>("confctrl tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>(commonName.c_str()), -1, -1, 0);
    return cert;
}

std::string CertPem(X509 *cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), cert) != 1) Fail("PEM");
    char *data = nullptr;
    const long len = BIO_get_mem_data(bio.get(), &data);
    // The bytes belong to the BIO and are not null-terminated, so they are copied by length before
    // the BIO is freed on return.
    return std::string(data, static_cast<size_t>(len));
}

std::string KeyPem(EVP_PKEY *key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        Fail("PEM");
    char *data = nullptr;
    const long len = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(len));
}

bool IsAddress(const std::string &name) {
    // 16 bytes hold an IPv6 address, the larger of the two; only the parse result matters, not the
    // bytes.
    unsigned char buf[16];
    return inet_pton(AF_INET, name.c_str(), buf) == 1 || inet_pton(AF_INET6, name.c_str(), buf) == 1;
}

}  // namespace

TestCerts GenerateTestCerts(const std::vector<std::string> &names) {
    PkeyPtr caKey = NewKey();
    X509Ptr ca = NewCert(caKey.get(), "confctrl test CA");
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    AddExt(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExt(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExt(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    // X509_sign returns the signature's size, so failure is 0 and success is not simply 1.
    if (X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0) Fail("CA signature");

    PkeyPtr key = NewKey();
    X509Ptr cert = NewCert(key.get(), names.empty() ? std::string("localhost") : names.front());
    X509_set_issuer_name(cert.get(), X509_get_subject_name(ca.get()));
    AddExt(cert.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExt(cert.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExt(cert.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    AddExt(cert.get(), ca.get(), NID_subject_key_identifier, "hash");
    AddExt(cert.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    std::string san;
    for (const std::string &n : names) {
        // A comma separates entries in OpenSSL's extension text, so a name containing one would be
        // read as several entries; such names and empty ones are left out.
        if (n.empty() || n.find(',') != std::string::npos) continue;
        if (!san.empty()) san += ',';
        san += (IsAddress(n) ? "IP:" : "DNS:") + n;
    }
    if (!san.empty()) AddExt(cert.get(), ca.get(), NID_subject_alt_name, san);
    if (X509_sign(cert.get(), caKey.get(), EVP_sha256()) == 0) Fail("server signature");

    TestCerts out;
    out.caCertPem = CertPem(ca.get());
    // The server certificate must come first: readers of a PEM chain take the first entry as the
    // server's own and the rest as its issuers.
    out.serverCertPem = CertPem(cert.get()) + out.caCertPem;
    out.serverKeyPem = KeyPem(key.get());
    return out;
}

}  // namespace confctrl_test
