#include "support/LoopbackHttpServer.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QUrl>
#include <algorithm>

namespace lumera::test {

QByteArray htmlPage(const QString& title, const QString& body) {
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                          "</head><body>%2</body></html>")
        .arg(title, body)
        .toUtf8();
}

namespace {

// A self-signed certificate for 127.0.0.1, valid from 2000 to 2999, made for these tests.
const QByteArray kCertificate = R"pem(-----BEGIN CERTIFICATE-----
MIIBTzCB9qADAgECAhQ6aIpw34Tc5cZ4WEkDg1/1yVqbqjAKBggqhkjOPQQDAjAU
MRIwEAYDVQQDDAkxMjcuMC4wLjEwIBcNMDAwMTAxMDAwMDAwWhgPMjk5OTEyMzEw
MDAwMDBaMBQxEjAQBgNVBAMMCTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49
AwEHA0IABEUZuLie0PnOEmDbf40BafhVbcn36QJBXVviQ629XuNnNYzg4JJFqRLB
xampMmls7t2POhJu/U8h68mJGY8R8rCjJDAiMA8GA1UdEQQIMAaHBH8AAAEwDwYD
VR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNIADBFAiAKCkNvZyyD92W0GpSlm6jr
AOoKW9dQ0amxI9OiCNYCIAIhAMXLOHUDEYUE3hn7Ic/okI1kkFO0ynnS17NRYmQD
Kgoj
-----END CERTIFICATE-----
)pem";
const QByteArray kPrivateKey = R"pem(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgZG4b4/QgcNg8iO6H
3nIyGkE0yL4DENYgOAWKWLl5cl+hRANCAARFGbi4ntD5zhJg23+NAWn4VW3J9+kC
QV1b4kOtvV7jZzWM4OCSRakSwcWpqTJpbO7djzoSbv1PIevJiRmPEfKw
-----END PRIVATE KEY-----
)pem";

std::unique_ptr<QTcpServer> tlsServer() {
    const QSslCertificate certificate(kCertificate);
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    if (!trusting.caCertificates().contains(certificate)) {
        trusting.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration own = QSslConfiguration::defaultConfiguration();
    own.setLocalCertificate(certificate);
    own.setPrivateKey(QSslKey(kPrivateKey, QSsl::Ec));
    server->setSslConfiguration(own);
    return server;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(bool tls)
    : server_(tls ? tlsServer() : std::make_unique<QTcpServer>()) {
    server_->listen(QHostAddress::LocalHost, 0);
    // A TLS connection is pending once its handshake is done.
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

QString LoopbackHttpServer::origin() const {
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(qobject_cast<QSslServer*>(server_.get()) ? "https" : "http")
        .arg(server_->serverPort());
}

void LoopbackHttpServer::addPage(const QString& path, const QByteArray& body,
                                 const QByteArray& contentType) {
    pages_.insert(path, Page{body, contentType});
}

void LoopbackHttpServer::addPrefix(const QString& prefix, const QByteArray& body,
                                   const QByteArray& contentType) {
    prefixes_.insert(prefix, Page{body, contentType});
}

void LoopbackHttpServer::addRedirect(const QString& path, const QString& location) {
    redirects_.insert(path, location);
}

void LoopbackHttpServer::refuseHead(const QString& prefix) {
    headRefused_.append(prefix);
}

void LoopbackHttpServer::neverAnswer(const QString& prefix) {
    silent_.append(prefix);
}

void LoopbackHttpServer::answer(QTcpSocket* socket) {
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
    const QString target = first.size() > 1 ? QString::fromUtf8(first[1]) : QString("/");
    requests.append(target);
    heads.append(request.left(request.indexOf("\r\n\r\n")));
    emit requested(target);
    const QString path = QUrl(target).path();
    const bool head = first.value(0) == "HEAD";
    const auto below = [&path](const QStringList& prefixes) {
        return std::any_of(prefixes.cbegin(), prefixes.cend(),
                           [&path](const QString& prefix) { return path.startsWith(prefix); });
    };
    if (below(silent_))
        return;
    if (redirects_.contains(path) || (head && below(headRefused_))) {
        socket->write(redirects_.contains(path)
                          ? "HTTP/1.0 302 Found\r\nLocation: " + redirects_.value(path).toUtf8() +
                                "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                          : QByteArray("HTTP/1.0 405 Method Not Allowed\r\nAllow: GET\r\n"
                                       "Content-Length: 0\r\nConnection: close\r\n\r\n"));
        socket->disconnectFromHost();
        return;
    }

    const Page* page = nullptr;
    auto it = pages_.constFind(path);
    if (it != pages_.constEnd())
        page = &it.value();
    for (auto p = prefixes_.constBegin(); !page && p != prefixes_.constEnd(); ++p)
        if (path.startsWith(p.key()))
            page = &p.value();

    QByteArray response;
    if (page) {
        response = "HTTP/1.0 200 OK\r\nContent-Type: " + page->type +
                   "\r\nCache-Control: no-store\r\nContent-Length: " +
                   QByteArray::number(page->body.size()) + "\r\nConnection: close\r\n\r\n" +
                   page->body;
    } else {
        const QByteArray body = "<html><head><title>404</title></head><body>none</body></html>";
        response = "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    socket->write(response);
    socket->disconnectFromHost();
}

} // namespace lumera::test
