#pragma once

#include <QString>
#include <QStringList>

// The statements of the tables only a server that many boards share keeps: the content version
// the boards poll and the background pictures they copy.
class ServerDialect
{
public:
    virtual ~ServerDialect() = default;

    // The statements that make one of those tables (named as the schema names them), with
    // whatever keeps the content version in step with it.
    virtual QStringList tableStatements(const QString& table) const = 0;
    // The statements that make every change of a content table (slides, settings, users, the
    // menu) raise the content version; they may run again.
    virtual QStringList watchContent(const QString& table) const = 0;
    // Lets the board role, where the server has one, read a content table added after it was
    // made, so boards signed in with it go on copying.
    virtual QString letBoardsRead(const QString& table) const = 0;
    // Brings the statements watchContent made on an older server up to those it makes now;
    // changes nothing where they are current. May run again.
    virtual QString upgradeContentWatch() const = 0;
    // Run first in a transaction: its reads all see the rows of one moment.
    virtual QString readOneMoment() const = 0;
    // Adds a picture or replaces the one of that name; binds Name, Content.
    virtual QString storePicture() const = 0;
    // Each picture's Name and the time of its last change, as text to compare.
    virtual QString pictureStamps() const = 0;
    // Wakes the boards listening, after their rows were asked for a fresh heartbeat.
    virtual QString askForHeartbeats() const = 0;
};
