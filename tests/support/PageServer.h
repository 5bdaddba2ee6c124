#pragma once

#include <QByteArrayList>
#include <QHash>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

// A web server on loopback, answering in the test's own thread: the client's wait for its
// page runs the event loop that serves it. Answers are given in turn, the last one again for
// every further request.
class PageServer : public QObject
{
    Q_OBJECT

public:
    enum class Behaviour { Answer, Silent, Trickle };
    Q_ENUM(Behaviour)

    explicit PageServer(Behaviour behaviour, QByteArrayList answers = {})
        : PageServer(std::make_unique<QTcpServer>(), behaviour, std::move(answers))
    {
    }
    PageServer(Behaviour behaviour, QByteArray answer)
        : PageServer(behaviour, QByteArrayList{std::move(answer)})
    {
    }

    // A server speaking TLS with the given certificate and key.
    static std::unique_ptr<PageServer> secure(const QSslConfiguration& tls, QByteArray answer)
    {
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(tls);
        return std::unique_ptr<PageServer>(
            new PageServer(std::move(server), Behaviour::Answer, {std::move(answer)}));
    }

    QString address() const
    {
        const bool tls = qobject_cast<QSslServer*>(m_server.get()) != nullptr;
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(tls ? QStringLiteral("https") : QStringLiteral("http"))
            .arg(m_server->serverPort());
    }
    void setAnswers(QByteArrayList answers) { m_answers = std::move(answers); }
    const QByteArrayList& requestLines() const { return m_requestLines; }

private:
    PageServer(std::unique_ptr<QTcpServer> server, Behaviour behaviour, QByteArrayList answers)
        : m_server(std::move(server)), m_behaviour(behaviour), m_answers(std::move(answers))
    {
        // Announced once a connection is ready to read, after the handshake for TLS.
        connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &PageServer::accept);
        m_server->listen(QHostAddress::LocalHost);
    }

    void accept()
    {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket* socket)
    {
        QByteArray& request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        m_requestLines << request.left(request.indexOf("\r\n"));
        request.clear();
        switch (m_behaviour) {
        case Behaviour::Answer:
            socket->write(
                m_answers.value(m_requestLines.size() - 1, m_answers.value(m_answers.size() - 1)));
            socket->disconnectFromHost();
            break;
        case Behaviour::Silent:
            break;
        case Behaviour::Trickle: {
            // Headers, then one byte at a time, never the end of the page.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n");
            auto* drip = new QTimer(socket);
            connect(drip, &QTimer::timeout, socket, [socket] { socket->write("x"); });
            drip->start(20);
            break;
        }
        }
    }

    std::unique_ptr<QTcpServer> m_server;
    Behaviour m_behaviour;
    QByteArrayList m_answers;
    QHash<QTcpSocket*, QByteArray> m_requests;
    QByteArrayList m_requestLines;
};
