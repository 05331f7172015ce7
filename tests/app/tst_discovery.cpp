// The device table of apConfig.bin and the interface search.
#include "DeviceDiscovery.h"
#include "../../hid/HidBackend.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Enumeration only: the interfaces a real system would list.
class ListBackend : public HidBackend
{
public:
    // Every interface the fake system lists; enumerate filters this list.
    std::vector<HidInterfaceInfo> all;
    // A zero vid or pid acts as a wildcard, and matches keep their list order, so
    // enumerate(0x04d9, 0) returns the four 0x04d9 interfaces in the order they were added.
    std::vector<HidInterfaceInfo> enumerate(uint16_t vid, uint16_t pid) override
    {
        std::vector<HidInterfaceInfo> out;
        for (const auto &i : all)
            if ((!vid || vid == i.vendorId) && (!pid || pid == i.productId))
                out.push_back(i);
        return out;
    }
    // Every device operation fails with a null handle or -1, so only discovery can be exercised
    // against this backend.
    HidHandle open(const std::string &) override { return nullptr; }
    int setNonblocking(HidHandle, int) override { return -1; }
    int sendFeatureReport(HidHandle, const uint8_t *, size_t) override { return -1; }
    int getFeatureReport(HidHandle, uint8_t *, size_t) override { return -1; }
    int write(HidHandle, const uint8_t *, size_t) override { return -1; }
    int read(HidHandle, uint8_t *, size_t) override { return -1; }
    int readTimeout(HidHandle, uint8_t *, size_t, int) override { return -1; }
    void close(HidHandle) override {}
};

HidInterfaceInfo itf(const char *path, uint16_t vid, uint16_t pid, uint16_t page, uint16_t usage)
{
    HidInterfaceInfo i;
    i.path = path;
    i.vendorId = vid;
    i.productId = pid;
    i.usagePage = page;
    i.usage = usage;
    return i;
}

DeviceInfo entry(uint16_t vid, uint16_t pid, uint16_t p1, uint16_t u1, uint16_t p2, uint16_t u2)
{
    DeviceInfo d;
    d.vid = vid;
    d.pid = pid;
    d.usagePage = p1;
    d.usage = u1;
    d.usagePage2 = p2;
    d.usage2 = u2;
    return d;
}
} // namespace

class TestDiscovery : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir tmp;
    QString write(const QByteArray &text)
    {
        // The counter is static and shared by all calls, so each table goes to a new file
        // (ap1.bin, ap2.bin, ...) and no test overwrites another's file.
        static int n = 0;
        const QString path = tmp.filePath(QStringLiteral("ap%1.bin").arg(++n));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }

private slots:
    void hexadecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // parseHex16 accepts either letter case and an optional 0x or 0X prefix; text that is not
        // hex, is wider than 16 bits (1ffff) or is empty gives 0.
        QTest::newRow("lower") << "ff00" << 0xff00;
        QTest::newRow("upper") << "FF00" << 0xff00;
        QTest::newRow("0x lower") << "0xa1ee" << 0xa1ee;
        QTest::newRow("0X upper") << "0XA1EE" << 0xa1ee;
        QTest::newRow("leading zeros") << "0001" << 1;
        QTest::newRow("not hex") << "zz" << 0;
        QTest::newRow("too wide") << "1ffff" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void hexadecimal()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(int(discovery::parseHex16(text)), value);
    }

    void booleans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("value");
        // An empty string, "0" and "false" in any case give false; newRow needs a non-empty tag,
        // so the empty string is named "empty".
        for (const char *f : {"", "0", "false", "FALSE", "False"})
            QTest::newRow(f[0] ? f : "empty") << QString::fromLatin1(f) << false;
        for (const char *t : {"true", "1", "yes", "TRUE"})
            QTest::newRow(t) << QString::fromLatin1(t) << true;
    }
    void booleans()
    {
        QFETCH(QString, text);
        QFETCH(bool, value);
        QCOMPARE(discovery::parseBool(text), value);
    }

    void tableWithRulesAndDefaults()
    {
        // [0] sets every key in mixed formats, [1] only the ids, [2] values that cannot be used,
        // and [3] is a fourth section while deviceCount is 3.
        const QString path = write(
            "[common]\ndeviceCount=3\n"
            "[0]\ntype=0\nvid=04D9\npid=0x8008\nusagePage=FF01\nusage=0001\nusagePage2=0xff02\nusage2=1\n"
            "reportLength=64\nisEncode=TRUE\nsCode=123456\n"
            "[1]\nvid=04d9\npid=a1ee\n"
            "[2]\ntype=ff\nreportLength=zero\nisEncode=False\n"
            "[3]\nvid=dead\n");
        const DeviceTable t = discovery::readDeviceTable(path);
        QCOMPARE(t.size(), 3);  // [3] lies beyond deviceCount
        // An explicit type=0 reads as 0, unlike a missing type key, which gives -1 (see t[1]).
        QCOMPARE(t[0].type, 0);
        QCOMPARE(t[0].vid, uint16_t(0x04d9));
        QCOMPARE(t[0].pid, uint16_t(0x8008));
        QCOMPARE(t[0].usagePage, uint16_t(0xff01));
        QCOMPARE(t[0].usage, uint16_t(1));
        QCOMPARE(t[0].usagePage2, uint16_t(0xff02));
        QCOMPARE(t[0].usage2, uint16_t(1));
        QCOMPARE(t[0].reportLength, 64);
        QVERIFY(t[0].isEncode);
        QCOMPARE(t[0].sCode, QStringLiteral("123456"));
        // Absent keys.
        QCOMPARE(t[1].type, -1);
        QCOMPARE(t[1].usagePage, uint16_t(0));
        // With no reportLength key the length is 32, and with no sCode key the fixed default below
        // is used.
        QCOMPARE(t[1].reportLength, 32);
        QVERIFY(!t[1].isEncode);
        QCOMPARE(t[1].sCode, QStringLiteral("583016"));
        QVERIFY(t[1].commandPath.isEmpty() && t[1].notificationPath.isEmpty());
        // type is read as hex, so "ff" becomes 255.
        QCOMPARE(t[2].type, 0xff);
        // A length that is not a positive number keeps the default.
        QCOMPARE(t[2].reportLength, 32);
        QVERIFY(!t[2].isEncode);
    }

    void emptyOrAbsentTable()
    {
        // Three ways to get an empty table: the file is missing, the file has no deviceCount key
        // even though a [0] section exists, or deviceCount is 0.
        QVERIFY(discovery::readDeviceTable(tmp.filePath(QStringLiteral("missing.bin"))).isEmpty());
        QVERIFY(discovery::readDeviceTable(write("[common]\nname=x\n[0]\nvid=04d9\n")).isEmpty());
        QVERIFY(discovery::readDeviceTable(write("[common]\ndeviceCount=0\n")).isEmpty());
    }

    void interfaces()
    {
        ListBackend hid;
        hid.all = {
            itf("a-cmd", 0x04d9, 0xa1ee, 0xff00, 0xff00),
            itf("a-notify", 0x04d9, 0xa1ee, 0xff01, 0xff01),
            itf("b-both", 0x04d9, 0x8008, 0xff00, 0x0001),
            itf("c-notify-only", 0x1234, 0x0001, 0xff01, 0xff01),
            itf("a-cmd-later", 0x04d9, 0xa1ee, 0xff00, 0xff00),
        };
        // Each entry pairs a command usage (page 1, usage 1) with a notification usage (page 2,
        // usage 2).
        DeviceTable t{
            entry(0x04d9, 0xa1ee, 0xff00, 0xff00, 0xff01, 0xff01),
            // Both usage pairs equal: one interface fills both paths.
            entry(0x04d9, 0x8008, 0xff00, 0x0001, 0xff00, 0x0001),
            // The command interface is missing.
            entry(0x1234, 0x0001, 0xff00, 0xff00, 0xff01, 0xff01),
            // Nothing of this device is attached.
            entry(0x0bad, 0x0bad, 0xff00, 0xff00, 0xff01, 0xff01),
        };
        // findInterfaces has to clear this stale path, because an entry with nothing attached ends
        // with both paths empty.
        t[3].commandPath = QStringLiteral("stale");
        discovery::findInterfaces(t, hid);
        // Two interfaces match the command pair; the one listed later (a-cmd-later) wins over
        // a-cmd.
        QCOMPARE(t[0].commandPath, QStringLiteral("a-cmd-later"));
        QCOMPARE(t[0].notificationPath, QStringLiteral("a-notify"));
        QCOMPARE(t[1].commandPath, QStringLiteral("b-both"));
        QCOMPARE(t[1].notificationPath, QStringLiteral("b-both"));
        // The two paths are filled independently, so a missing command interface does not stop the
        // notification path from being found.
        QVERIFY(t[2].commandPath.isEmpty());
        QCOMPARE(t[2].notificationPath, QStringLiteral("c-notify-only"));
        QVERIFY(t[3].commandPath.isEmpty() && t[3].notificationPath.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDiscovery)
#include "tst_discovery.moc"
