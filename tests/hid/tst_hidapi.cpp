// The hidapi backend under the program's two threads: the listener opens the notification
// interface while the GUI thread opens the command interface or enumerates.
#include "HidBackend.h"

#include <QtTest>

#include <atomic>
#include <thread>

class HidapiTest : public QObject
{
    Q_OBJECT
private slots:
    void opensFromTwoThreads();
};

void HidapiTest::opensFromTwoThreads()
{
    HidapiBackend backend;
    // A failed open leaves hidapi's process-wide error text behind; the next opens free it.
    // Unserialised, two threads free it twice and the process aborts.
    std::atomic<int> opened{0};
    auto opener = [&backend, &opened] {
        for (int i = 0; i < 20000; ++i)
            if (backend.open("/nonexistent/korva-hidraw"))
                ++opened;
    };
    auto enumerator = [&backend] {
        for (int i = 0; i < 200; ++i)
            backend.enumerate(0x04d9, 0xa1ee);
    };
    std::thread listener(opener);
    std::thread gui(opener);
    std::thread scan(enumerator);
    listener.join();
    gui.join();
    scan.join();
    QCOMPARE(opened.load(), 0);
}

QTEST_GUILESS_MAIN(HidapiTest)
#include "tst_hidapi.moc"
