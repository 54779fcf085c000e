#include "core/web_transport.h"

#include "core/settings.h"
#include "core/windows1252.h"

#include <QEventLoop>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QTimer>
#include <memory>

namespace vendelo {

namespace {

// Whether the reply carries a whole answer from the site, error statuses included; false when
// the request failed on the way (no connection, time-out, broken transfer, too many redirects).
bool isAnswer(const QNetworkReply& reply)
{
    if (reply.error() == QNetworkReply::NoError)
        return true;
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    // Qt reports 4xx and 5xx statuses as content, protocol and server errors; their bodies are
    // answers. Every other error code means the transfer itself broke.
    const int code = reply.error();
    return (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError)
           || code == QNetworkReply::ProtocolInvalidOperationError
           || (code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError);
}

}  // namespace

QUrl siteAddress(const QString& host, const QString& path)
{
    // Every printable ASCII byte but a quote, "<", ">", "\", "^", "`", "{", "|" and "}" may stand
    // in an address as it is, "%" included since the path arrives already encoded.
    static constexpr char kHex[] = "0123456789ABCDEF";
    static constexpr QByteArrayView kMayNotStand = "\"<>\\^`{|}";
    const QByteArray given = windows1252::encode(QString(schemeOf(host) + withoutScheme(host) + path));
    QByteArray address;
    address.reserve(given.size());
    for (const char c : given) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F && !kMayNotStand.contains(c))
            address.append(c);
        else
            address.append('%').append(kHex[byte >> 4]).append(kHex[byte & 0xF]);
    }
    return QUrl::fromEncoded(address, QUrl::TolerantMode);
}

WebTransport::WebTransport(QObject* parent) : QObject(parent)
{
    // In memory only: a site's cookies last for the run of the program.
    manager_.setCookieJar(new QNetworkCookieJar(&manager_));
}

QString WebTransport::getPage(const QString& host, const QString& path) { return exchange(host, path, nullptr); }

QString WebTransport::postForm(const QString& host, const QString& path, const QString& body)
{
    const QByteArray bytes = windows1252::encode(body);
    return exchange(host, path, &bytes);
}

QString WebTransport::exchange(const QString& host, const QString& path, const QByteArray* formBody)
{
    if (busy_)
        return QString();
    busy_ = true;
    const auto release = qScopeGuard([this] { busy_ = false; });

    inetState = 0;
    QNetworkRequest request(siteAddress(host, path));
    // Qt asks for a packed answer unless told otherwise, and Qt 6.4 silently cuts a brotli-packed
    // answer off at 4 MiB; the page as it is arrives whole. (Qt always sends an Accept-Encoding
    // header, so this names its value rather than adding a header.)
    request.setRawHeader("Accept-Encoding", "identity");
    std::unique_ptr<QNetworkReply> reply;
    if (formBody) {
        request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
        reply.reset(manager_.post(request, *formBody));
    } else {
        reply.reset(manager_.get(request));
    }
    inetDebug = kRequesting;

    QEventLoop loop;
    QTimer silence;
    silence.setSingleShot(true);
    silence.setTimerType(Qt::PreciseTimer);  // a coarse timer may end the wait up to 5% early
    connect(&silence, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    QTimer whole;
    whole.setSingleShot(true);
    whole.setTimerType(Qt::PreciseTimer);
    connect(&whole, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(reply.get(), &QNetworkReply::uploadProgress, &silence, [&] { silence.start(timeout_); });
    connect(reply.get(), &QNetworkReply::downloadProgress, &silence, [&] {
        inetDebug = kReceivingResponse;
        silence.start(timeout_);
    });
    silence.start(timeout_);
    whole.start(totalLimit_);
    if (!reply->isFinished())
        loop.exec();
    // The loop also ends when the program quits during the wait; the request then fails.
    if (!reply->isFinished())
        reply->abort();

    if (!isAnswer(*reply)) {
        inetState = -1;
        return QString();
    }
    inetDebug = kResponseCompleted;
    inetString = windows1252::decode(reply->readAll());
    inetState = 1;
    return inetString;
}

}  // namespace vendelo
