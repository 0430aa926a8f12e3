// The web client refuses a service whose certificate it cannot verify.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "client_bed.h"

namespace lumera {
namespace {

// A loopback https server whose certificate signs itself, as an impostor's would.
class SelfSignedService {
  public:
    SelfSignedService() {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        // X.509 versions count from zero, so 2 means v3.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        // Both offsets are seconds from now: valid at once, for one hour, so expiry is not what
        // makes a client refuse it.
        X509_gmtime_adj(X509_getm_notBefore(cert_), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equals subject, which with its own key makes it self-signed. The signature covers
        // every field set above, so signing must come last.
        X509_set_issuer_name(cert_, name);
        X509_sign(cert_, key_, EVP_sha256());
        server_ = std::make_unique<httplib::SSLServer>(cert_, key_);
        server_->Post(".*", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.set_content("1", "text/plain");
        });
        // Binding on this thread fixes the port before the listener starts, so port() needs no
        // lock.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Without this wait a test could connect, or the destructor call stop(), before the server
        // is listening.
        while (!server_->is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // stop() makes listen_after_bind return, so join() can finish; the reverse order would hang.
    ~SelfSignedService() {
        server_->stop();
        thread_.join();
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    int port() const { return port_; }

    // Atomic because the server's threads count while the test's thread reads.
    std::atomic<int> requests{0};

  private:
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

TEST(Certificates, AServiceWithAnUnverifiableCertificateIsRefused) {
    SelfSignedService impostor;
    // The server does answer a client that skips verification...
    httplib::SSLClient careless("127.0.0.1", impostor.port());
    careless.enable_server_certificate_verification(false);
    auto answer = careless.Post("/tarvo/ws.asmx/GetGameVersion", "", "text/plain");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->body, "1");

    // ...but not the game's client, which never gets as far as sending the form.
    testing::ClientBed bed;
    bed.manager().serverAddress = "https://127.0.0.1:" + std::to_string(impostor.port());
    std::optional<std::string> reply;
    bed.manager().GetGameVersion([&](const std::string& r) { reply = r; });
    ASSERT_TRUE(bed.RunUntil([&] { return reply.has_value(); }));
    // Had the client accepted the certificate, the reply would be the handler's "1".
    EXPECT_EQ(reply, "error");
    // The one request is the careless client's; a form sent by the game's client would make it 2.
    EXPECT_EQ(impostor.requests, 1);
    ASSERT_EQ(bed.logLines().size(), 1u);
    EXPECT_NE(bed.logLines()[0].find("certificate"), std::string::npos) << bed.logLines()[0];
}

}  // namespace
}  // namespace lumera
