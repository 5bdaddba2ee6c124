#include "HeartbeatWriter.h"

#include "BoardDatabase.h"
#include "DbError.h"
#include "Logging.h"

HeartbeatWriter::HeartbeatWriter(Snapshot snapshot, const Clock& clock, QObject* parent)
    : QObject(parent), m_snapshot(std::move(snapshot)),
      m_log(lcDb(), QStringLiteral("Writing the board's heartbeat"), clock)
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &HeartbeatWriter::beat);
}

HeartbeatWriter::HeartbeatWriter(Snapshot snapshot, QThread& thread, Connection connection,
                                 const Clock& clock, QObject* parent)
    : HeartbeatWriter(std::move(snapshot), clock, parent)
{
    m_connection = std::move(connection);
    m_worker.moveToThread(&thread);
}

HeartbeatWriter::HeartbeatWriter(Snapshot snapshot, Opener opener, const Clock& clock,
                                 QObject* parent)
    : HeartbeatWriter(std::move(snapshot), clock, parent)
{
    m_opener = std::move(opener);
    m_connection = [this]() -> BoardDatabase& {
        if (!m_ownDb)
            m_ownDb = m_opener();
        return *m_ownDb;
    };
    m_ownThread = std::make_unique<QThread>();
    m_ownThread->setObjectName(QStringLiteral("HeartbeatWriter"));
    m_worker.moveToThread(m_ownThread.get());
    m_ownThread->start();
}

HeartbeatWriter::~HeartbeatWriter()
{
    // Whatever was queued runs first; the connection goes on the thread that made it, and the
    // worker comes back to be destroyed here.
    QThread* here = thread();
    QMetaObject::invokeMethod(
        &m_worker,
        [this, here] {
            m_ownDb.reset();
            m_worker.moveToThread(here);
        },
        Qt::BlockingQueuedConnection);
    if (m_ownThread) {
        m_ownThread->quit();
        m_ownThread->wait();
    }
}

void HeartbeatWriter::start()
{
    QTimer::singleShot(firstBeatDelayMs, this, &HeartbeatWriter::beat);
    m_timer.start();
}

void HeartbeatWriter::beat()
{
    QMetaObject::invokeMethod(
        &m_worker, [this, heartbeat = m_snapshot()] { write(heartbeat); }, Qt::QueuedConnection);
}

void HeartbeatWriter::checkAsked()
{
    QMetaObject::invokeMethod(
        &m_worker, [this] { answerAsk(); }, Qt::QueuedConnection);
}

// A picture that did not change is not sent again: a day of heartbeats then adds nothing to
// the server but the row's few changed words.
void HeartbeatWriter::write(const BoardHeartbeat& heartbeat)
{
    const bool withThumbnail = !m_thumbnailWritten || heartbeat.thumbnail != m_lastThumbnail;
    bool ok = false;
    try {
        BoardHeartbeats::record(m_connection(), heartbeat, withThumbnail);
        m_name = heartbeat.name;
        m_lastThumbnail = heartbeat.thumbnail;
        m_thumbnailWritten = true;
        m_log.cleared();
        ok = true;
    } catch (const DbError& error) {
        m_ownDb.reset();
        m_log.failed(error.describe());
    }
    emit written(ok);
}

// Each ask is answered once, whatever the admin PC's clock says beside the board's.
void HeartbeatWriter::answerAsk()
{
    if (m_name.isEmpty())
        return; // no row yet: the first heartbeat is on its way
    QDateTime asked;
    try {
        asked = BoardHeartbeats::pictureAskedAt(m_connection(), m_name);
    } catch (const DbError& error) {
        m_ownDb.reset();
        m_log.failed(error.describe());
        return;
    }
    if (!asked.isValid() || asked == m_answeredAsk)
        return;
    m_answeredAsk = asked;
    QMetaObject::invokeMethod(this, &HeartbeatWriter::beat, Qt::QueuedConnection);
}
