// Certificates for the test conference server: a throw-away CA and a server
// certificate it signs, made with OpenSSL in memory at start-up.
#ifndef CONFCTRL_TEST_CERTS_H
#define CONFCTRL_TEST_CERTS_H

#include <string>
#include <vector>

namespace confctrl_test {

struct TestCerts {
    std::string caCertPem;
    std::string serverCertPem;  // the server certificate followed by the CA
    std::string serverKeyPem;
};

// Names that parse as IPv4 or IPv6 addresses become IP entries of the
// subject alternative names, all others DNS entries. Throws
// std::runtime_error when OpenSSL fails.
TestCerts GenerateTestCerts(const std::vector<std::string> &names);

}  // namespace confctrl_test

#endif
