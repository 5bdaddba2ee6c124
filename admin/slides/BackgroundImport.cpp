/*
 * Turns picture files into JPEG backgrounds. importFiles hands each file to importFile, which
 * refuses it on file size, declared pixel size, an unreadable picture or an unwritable target, and
 * asks before replacing a name already taken. It then shrinks and encodes the picture, and store
 * writes it to the server's pictures first and the folder second. Each refusal goes through
 * tellFailure, which logs and shows it, and the run moves on to the next file, so one bad file
 * does not stop the rest.
 */
#include "BackgroundImport.h"

#include "DbError.h"
#include "Logging.h"
#include "PictureLimits.h"
#include "Prompts.h"
#include "ServerPictures.h"
#include "WriteTarget.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace
{
// Judged by the header, as the board judges its backgrounds: decoding a picture that declares
// 20000x20000 pixels would take gigabytes before anything could be said. Empty when it fits.
QString sizeRefusal(QImageReader& reader)
{
    const int bytesPerPixel = PictureLimits::limit(reader);
    const QSize declared = reader.size();
    // A header that declares no size passes here and is left to the full read.
    if (!declared.isValid() || PictureLimits::allows(declared, bytesPerPixel))
        return QString();
    return QStringLiteral("it is too large (%1 x %2 pixels). A background picture may have at "
                          "most %3 megapixels and take at most %4 MB to read.")
        .arg(declared.width())
        .arg(declared.height())
        .arg(PictureLimits::maximumPixels / 1'000'000)
        .arg(PictureLimits::maximumDecodeMegabytes);
}
} // namespace

BackgroundImport::BackgroundImport(const QString& backgroundsFolder, const QSize& screenSize,
                                   Prompts& prompts, BoardDatabase* server)
    : m_folder(backgroundsFolder), m_screenSize(screenSize), m_prompts(prompts), m_server(server)
{
}

QString BackgroundImport::pictureFilter()
{
    // Only the wanted formats that the installed image plugins report are listed: without a HEIC
    // plugin, for example, the result is "Pictures (*.jpg *.jpeg *.png *.webp)".
    QStringList patterns;
    const QList<QByteArray> wanted{"jpg", "jpeg", "png", "webp", "heic", "heif"};
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    for (const QByteArray& format : wanted)
        if (readable.contains(format))
            patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Pictures (%1)").arg(patterns.join(QLatin1Char(' ')));
}

QStringList BackgroundImport::importFiles(const QStringList& files)
{
    QStringList stored;
    // Each file stands alone: a file that is refused or declined adds nothing to stored, and the
    // loop goes on with the next one.
    for (const QString& file : files)
        importFile(file, stored);
    return stored;
}

void BackgroundImport::importFile(const QString& file, QStringList& stored)
{
    // Held to what a server takes, so a picture behaves the same on one PC as in a chain.
    if (const qint64 size = QFileInfo(file).size(); size > ServerPictures::maximumBytes) {
        tellFailure(file, QStringLiteral("it is larger than %1 MB, the most a background picture "
                                         "may take.")
                              .arg(ServerPictures::maximumMegabytes));
        return;
    }
    // The header check runs on this reader before read(), so an oversized picture is refused
    // without being decoded; auto-transform applies the orientation the file records.
    QImageReader reader(file);
    reader.setAutoTransform(true);
    if (const QString refusal = sizeRefusal(reader); !refusal.isEmpty()) {
        tellFailure(file, refusal);
        return;
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        tellFailure(file, reader.errorString());
        return;
    }
    // Every picture is stored as JPEG under its complete base name, so "beach.photo.png" becomes
    // "beach.photo.jpg"; when two files of one batch share a base name, the second meets
    // mayReplace.
    const QString name = QFileInfo(file).completeBaseName() + QStringLiteral(".jpg");
    if (const QString refusal = WriteTarget::refusal(QDir(m_folder).filePath(name));
        !refusal.isEmpty()) {
        tellFailure(file, refusal);
        return;
    }
    // A declined replacement is no failure: the file is skipped without a message.
    if (!mayReplace(name))
        return;
    // Larger pictures only cost the board time and memory: it draws them at the screen's size.
    if (picture.width() > m_screenSize.width() || picture.height() > m_screenSize.height())
        picture = picture.scaled(m_screenSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel, so the picture goes through an opaque 32-bit format first; 90 is
    // the JPEG quality.
    picture.convertToFormat(QImage::Format_RGB32).save(&jpeg, "JPEG", 90);
    if (QString failure; !store(name, jpeg.data(), failure)) {
        tellFailure(file, failure);
        return;
    }
    stored << name;
}

bool BackgroundImport::store(const QString& name, const QByteArray& jpeg, QString& failure)
{
    // The server first: a picture the boards cannot have is not offered here either.
    if (m_server) {
        try {
            ServerPictures::store(*m_server, name, jpeg);
        } catch (const DbError& error) {
            failure = error.describe();
            return false;
        }
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing picture of that name whole; a short write counts as failed.
    QSaveFile out(QDir(m_folder).filePath(name));
    if (!out.open(QIODevice::WriteOnly) || out.write(jpeg) != jpeg.size() || !out.commit()) {
        failure = out.errorString();
        return false;
    }
    return true;
}

bool BackgroundImport::isTaken(const QString& name) const
{
    // With a server, its list alone decides, compared case-sensitively; the folder is asked only
    // without a server or when the list cannot be read.
    if (m_server) {
        try {
            return ServerPictures::names(*m_server).contains(name);
        } catch (const DbError& error) {
            // The store that follows fails the same way and says so.
            qCWarning(lcAdmin).noquote() << "BackgroundImport: the server's pictures cannot be "
                                            "read:"
                                         << error.describe();
        }
    }
    return QFileInfo::exists(QDir(m_folder).filePath(name));
}

bool BackgroundImport::mayReplace(const QString& name)
{
    if (!isTaken(name))
        return true;
    // Only Yes replaces; any other answer keeps the old picture.
    return m_prompts.message(QStringLiteral("There is already a background picture named %1. "
                                            "Replace it with the new one?")
                                 .arg(name),
                             QStringLiteral("Replace Picture?"), Prompts::Icon::Question,
                             Prompts::Buttons::YesNo) == Prompts::Answer::Yes;
}

void BackgroundImport::tellFailure(const QString& file, const QString& reason)
{
    // The log gets the full path, the message only the file name.
    qCWarning(lcAdmin).noquote() << "BackgroundImport: the picture" << file
                                 << "was not added:" << reason;
    m_prompts.message(
        QStringLiteral("The picture %1 was not added: %2").arg(QFileInfo(file).fileName(), reason),
        QStringLiteral("Picture Not Added"), Prompts::Icon::Critical);
}
