#pragma once
// A small HTTP or HTTPS server on 127.0.0.1 inside the test process. It answers from the same
// thread: the download's local event loop services its sockets while the window waits.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QCursor>
#include <QGuiApplication>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>

namespace korvane::testing {

// The HTTPS server's certificate for 127.0.0.1 (self-signed, valid from 2000 to 2126) and its
// key; clients trust it only where a test adds it to their trusted certificates. Made with
// openssl: a prime256v1 key, a request for CN=127.0.0.1, and `openssl ca -selfsign -startdate
// 20000101000000Z -enddate 21260101000000Z` with the extensions basicConstraints=critical,CA:TRUE,
// subjectAltName=IP:127.0.0.1, extendedKeyUsage=serverAuth.
inline constexpr const char* LocalCertificatePem = R"(
-----BEGIN CERTIFICATE-----
MIIBfzCCASSgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjEyNjAxMDEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABLvKR/4sGkwUC9dx
AQ5vqp8TzzLwnsEgCJ5caTnWq8HrdXKkgYv8hLRQAxKRydni2m1G2Ahjp/Zsb5lM
a3yc/j+jZTBjMA8GA1UdEwEB/wQFMAMBAf8wDwYDVR0RBAgwBocEfwAAATALBgNV
HQ8EBAMCAoQwEwYDVR0lBAwwCgYIKwYBBQUHAwEwHQYDVR0OBBYEFKX0RgJ6eLWV
D/H5zIMuz5+WCrvgMAoGCCqGSM49BAMCA0kAMEYCIQDhbeq1NKmmAkWtGNSb+4UD
spxLCCsdfQ7NiKHrwW/xowIhAPMKHh/ftgbvHgvkqHUaYL7PA1riHzMQLn9Ylz5U
Kv7u
-----END CERTIFICATE-----
)";

inline constexpr const char* LocalKeyPem = R"(
-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgFWMyTlzWHt5O7r8J
d9vGNpGIIBXx3Yt65ll8PLc9z+GhRANCAAS7ykf+LBpMFAvXcQEOb6qfE88y8J7B
IAieXGk51qvB63VypIGL/IS0UAMSkcnZ4tptRtgIY6f2bG+ZTGt8nP4/
-----END PRIVATE KEY-----
)";

class LocalHttpServer {
  public:
    struct Request {
        QByteArray head;  // request line and headers
        bool busyPointer; // whether the busy pointer was up while the request came in
    };

    enum Scheme { Http, Https };

    explicit LocalHttpServer(Scheme scheme = Http) : scheme_(scheme) {
        if (scheme == Https) {
            auto server = std::make_unique<QSslServer>();
            auto config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(QSslCertificate(QByteArray(LocalCertificatePem)));
            config.setPrivateKey(QSslKey(QByteArray(LocalKeyPem), QSsl::Ec));
            server->setSslConfiguration(config);
            server_ = std::move(server);
        }
        server_->listen(QHostAddress::LocalHost);
        // A TLS connection is pending only once its handshake is done, which this signal tells.
        QObject::connect(
            server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(), [this] {
                while (QTcpSocket* socket = server_->nextPendingConnection()) {
                    QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                     [this, socket] { Read(socket); });
                    Read(socket); // over TLS the request may have come in with the handshake
                }
            });
    }

    std::string Url(const QByteArray& path) const {
        return (scheme_ == Https ? "https" : "http") + std::string("://127.0.0.1:") +
               std::to_string(server_->serverPort()) + path.toStdString();
    }

    // What each path answers: a status and a body. A redirect (3xx) moves to where its body says;
    // status 0 takes the request and never answers. Any other path is not found.
    std::map<QByteArray, std::pair<int, QByteArray>> answers;
    std::vector<Request> requests;

  private:
    void Read(QTcpSocket* socket) {
        const QByteArray head = socket->peek(socket->bytesAvailable()); // a GET has no body
        if (!head.endsWith("\r\n\r\n")) {
            return;
        }
        const QCursor* busy = QGuiApplication::overrideCursor();
        requests.push_back({head.trimmed(), busy && busy->shape() == Qt::WaitCursor});
        const auto [status, body] =
            answers.try_emplace(head.split(' ').value(1), 404, "").first->second;
        if (status == 0) {
            return;
        }
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\n" +
                      (status / 100 == 3 ? "Location: " + body + "\r\n" : "") + "Content-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    Scheme scheme_;
    std::unique_ptr<QTcpServer> server_ = std::make_unique<QTcpServer>();
};

} // namespace korvane::testing
