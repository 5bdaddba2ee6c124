/*
 * Replaces the offscreen platform's screens while a BoardWindow shows full screen, and checks each
 * time that the window moves to, and is drawn at, the right screen. setScreens builds the
 * platform's JSON screen list and passes it to the setter the platform exposes. fills compares the
 * window geometry, the slide surface size and the first printed text. The QTRY macros wait for the
 * screen change events to reach the window.
 */
#include "BoardQueries.h"
#include "BoardWindow.h"
#include "Clock.h"
#include "ScriptedPrompts.h"
#include "TestInstall.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QtTest>
#include <qpa/qplatformnativeinterface.h>

// The board window while screens are plugged in, unplugged and changed, on the offscreen
// platform's own screen configuration.
class TestScreenChanges : public QObject
{
    Q_OBJECT

    Clock clock;

    // One screen of the configuration: the name keeps its identity across changes, and the
    // geometry is in virtual desktop coordinates.
    struct Screen {
        QString name;
        QRect geometry;
    };

    // Replaces the platform's screens; a screen keeps its identity by its name.
    static void setScreens(const QList<Screen>& screens)
    {
        QJsonArray list;
        for (const Screen& screen : screens)
            list.append(QJsonObject{{"name", screen.name},
                                    {"x", screen.geometry.x()},
                                    {"y", screen.geometry.y()},
                                    {"width", screen.geometry.width()},
                                    {"height", screen.geometry.height()}});
        // The offscreen platform hands out its configuration setter as a native resource that must
        // be cast to a function pointer. If it is absent, QVERIFY fails the test and returns from
        // this helper.
        QPlatformNativeInterface* platform = QGuiApplication::platformNativeInterface();
        using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);
        const auto setConfiguration = reinterpret_cast<SetConfiguration>(
            platform->nativeResourceForIntegration("setConfiguration"));
        QVERIFY(setConfiguration);
        setConfiguration(QJsonObject{{"screens", list}}, platform);
    }

    // On its screen and drawn at that screen's size, with the current slide.
    static bool fills(BoardWindow& window, const QRect& screen)
    {
        const SlideSurface& picture = window.picture1();
        // All four conditions must hold. The slide must already be printed, and its first line
        // must be the header of the slide the test added.
        return window.geometry() == screen && picture.size() == screen.size() &&
               !picture.printed().isEmpty() &&
               picture.printed().first().text == QLatin1String("Header A");
    }

private slots:
    void theBoardFollowsItsScreen()
    {
        const Screen main{"main", QRect(0, 0, 800, 450)};
        const Screen tv{"tv", QRect(800, 0, 640, 360)};
        setScreens({main, tv});
        TestInstall install;
        install.addSlide("A");
        // With the TV at x = 800, to the right of main, "right" starts the board on the TV.
        BoardQueries::writeProperty(install.db(), "StartScreenPosition", "right");
        ScriptedPrompts prompts;
        BoardWindow window(install.folder(), prompts, clock);
        QVERIFY(window.load());
        window.showFullScreen();
        QTRY_VERIFY(fills(window, tv.geometry));

        setScreens({main}); // the TV switched off
        // Waits up to 1000 ms for the window to fall back to the remaining screen.
        QTRY_VERIFY_WITH_TIMEOUT(fills(window, main.geometry), 1000);

        const Screen tvBack{"tv", QRect(800, 0, 1280, 720)}; // back, at another resolution
        setScreens({main, tvBack});
        QTRY_VERIFY_WITH_TIMEOUT(fills(window, tvBack.geometry), 1000);

        const Screen tvResized{"tv", QRect(800, 0, 960, 540)};
        setScreens({main, tvResized});
        QTRY_VERIFY_WITH_TIMEOUT(fills(window, tvResized.geometry), 1000);
        // None of the screen changes may show the user a message.
        QVERIFY(prompts.messages.isEmpty());
    }
};

QTEST_MAIN(TestScreenChanges)
#include "tst_screenchanges.moc"
