/*
 * Builds a test install in a temporary folder. The backgrounds folder and three flat-colour
 * pictures come first, then the database, a SQLite file by default or a new server database with
 * its config, then one settings row. addSlide writes one slide through an EditorRecordset,
 * starting from defaults that make a valid slide.
 */
#include "TestInstall.h"

#include "BoardQueries.h"
#include "EditorRecordset.h"
#include "RefusingSite.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

const QColor TestInstall::redBackground(200, 30, 30);
const QColor TestInstall::greenBackground(30, 180, 60);
const QColor TestInstall::fallbackColour(20, 40, 200);

TestInstall::TestInstall(const QString& engine)
{
    // The folder must exist before the two backgrounds are saved into it.
    QDir(m_dir.path()).mkdir(QStringLiteral("backgrounds"));
    const InstallFolder install = folder();
    writePicture(install.backgroundFile(QStringLiteral("Red.jpg")), redBackground);
    writePicture(install.backgroundFile(QStringLiteral("Green.jpg")), greenBackground);
    writePicture(install.defaultBoardFile(), fallbackColour);
    // Any engine name other than "postgresql" gives a SQLite file.
    if (engine == QLatin1String("postgresql"))
        useServer();
    else
        m_db = BoardDatabase::create(install.databaseFile());
    // The weather address is bound as a parameter; the other settings are fixed.
    m_db->run(QStringLiteral("INSERT INTO Properties (StartScreenPosition, ZipCode, "
                             "UseLogInOption, WeatherSiteAddress) VALUES ('default', '14588', "
                             "'no', ?)"),
              {refusingSite()});
}

// The config is written and read back into m_config before the database is made, so later folder()
// calls see the server settings.
void TestInstall::useServer()
{
    m_server = std::make_unique<TestServerDatabase>();
    writeServerConfig(m_dir.path(), m_server->address());
    m_config = BrevixConfig::readFrom(m_dir.path());
    m_db = BoardDatabase::createOnServer(m_server->address());
}

void TestInstall::writeServerConfig(const QString& folder, const ServerAddress& server)
{
    const QDir dir(folder);
    QFile password(dir.filePath(QStringLiteral("db-password")));
    // On failure QVERIFY returns from this function, leaving the later files unwritten, and marks
    // the running test as failed.
    QVERIFY(password.open(QIODevice::WriteOnly));
    QVERIFY(password.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    password.write(server.password.toUtf8() + '\n');
    QFile config(dir.filePath(QStringLiteral("Brevix.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("[Database]\nEngine=postgresql\nHost=%1\nPort=%2\nName=%3\n"
                                "User=%4\nPasswordFile=db-password\nSslMode=%5\n")
                     .arg(server.host)
                     .arg(server.port)
                     .arg(server.name, server.user, server.sslMode)
                     .toUtf8());
}

void TestInstall::writePicture(const QString& file, const QColor& colour)
{
    // 64 by 36 pixels of one colour, saved at the highest JPEG quality.
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(colour);
    image.save(file, "JPG", 100);
}

qint64 TestInstall::addSlide(const QString& name, const QHash<QString, QVariant>& fields)
{
    QHash<QString, QVariant> values{
        {"SlideName", name},
        {"SlideSpeed", "5"},
        {"SlideFontColor", "16777215"},
        {"SlideBackGroundImage", "Red.jpg"},
        {"CompanyNameHeaderText", "Header " + name},
        {"CompanyNameHeaderFontName", "DejaVu Sans"},
        {"CompanyNameHeaderFontSize", "20"},
        {"SlideSubHeaderText", "Sub header"},
        {"SlideSubHeaderFontName", "DejaVu Sans"},
        {"SlideSubHeaderTextFontSize", "12"},
        {"SlideLineVisible", "False"},
        {"SlideLineThickness", "1"},
        {"SlideType", "Single"},
        {"SlideHasDateOnlyDate", 0},
        {"ShowDateTime", 0},
        {"ShowCurrentTemp", 0},
        {"Section1HeaderText", "Section"},
        {"Section1HeaderFontName", "DejaVu Sans"},
        {"Section1HeaderFontSize", "14"},
        {"Section1BodyText", "Body"},
        {"Section1BodyFontName", "DejaVu Sans"},
        {"Section1BodyFontSize", "10"},
    };
    // insert replaces a default with the caller's value, or adds a column that has no default.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        values.insert(it.key(), it.value());
    EditorRecordset slides(*m_db, QStringLiteral("BoardSlides"),
                           QLatin1String(BoardQueries::slideOrder()));
    slides.addNew();
    for (auto it = values.begin(); it != values.end(); ++it)
        slides.setValue(it.key(), it.value());
    slides.update();
    // The new ID is read from the current row after update, once the database has assigned it.
    return slides.current().text(QStringLiteral("ID")).toLongLong();
}
