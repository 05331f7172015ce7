// Link scrambling and the challenge-echo handshake.
#include "HidTestRig.h"
#include "LinkCipher.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QtTest>

class CipherTest : public QObject
{
    Q_OBJECT
private slots:
    void steps();
    void decipherUndoesEncrypt();
    void handshake_data();
    void handshake();
    void sameSecondSameChallenge();
    void codeOfOtherLengthKeepsBuffer();
    void misbehavingDeviceIsRejected();
};

void CipherTest::steps()
{
    // Each primitive is checked alone on a block whose bytes equal their own positions, so the
    // output shows where each byte went: position 0 now holds input byte 5.
    uint8_t b[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    linkcipher::swapPairs(b);
    QCOMPARE(QByteArray((char *)b, 8).toHex(' '), QByteArray("05 04 07 06 01 00 03 02"));

    // The block behaves as one 64-bit value with byte 0 on top. Rotating left by 3 carries the top
    // bit of 0x80 round to 0x04 in byte 7 and shifts 0x01 up to 0x08, giving 0x0c. Rotating right
    // by 3 restores the block.
    uint8_t r[8] = {0x80, 0, 0, 0, 0, 0, 0, 0x01};
    linkcipher::rotateLeft3(r);
    QCOMPARE(QByteArray((char *)r, 8).toHex(' '), QByteArray("00 00 00 00 00 00 00 0c"));
    linkcipher::rotateRight3(r);
    QCOMPARE(QByteArray((char *)r, 8).toHex(' '), QByteArray("80 00 00 00 00 00 00 01"));

    // With a zero key and a zero block only the additive table shows: swap('Q') = 0x15 ...
    uint8_t z[8] = {};
    uint8_t key[8] = {};
    linkcipher::encrypt(z, key);
    QCOMPARE(QByteArray((char *)z, 8).toHex(' '), QByteArray("15 57 d4 46 16 05 96 87"));
}

void CipherTest::decipherUndoesEncrypt()
{
    // The fixed seed repeats the same 2000 random block and key pairs on every run. The Hid_Thread
    // is built with null arguments and is used only for its cipher methods.
    QRandomGenerator gen(42);
    Hid_Thread hid(nullptr, nullptr);
    for (int round = 0; round < 2000; ++round) {
        uchar block[8], original[8], key[8];
        for (int i = 0; i < 8; ++i) {
            block[i] = original[i] = uchar(gen.bounded(256));
            key[i] = uchar(gen.bounded(256));
        }
        hid.USBDataEncryption(block, key);
        hid.USBDataDecipher(block, key);
        QVERIFY(std::equal(block, block + 8, original));
    }
}

void CipherTest::handshake_data()
{
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<QString>("hostCode");
    QTest::addColumn<bool>("accepted");
    // On the clear link the device's code is set to the host's code as well, so only the two
    // scrambled rows differ in whether the codes match.
    QTest::newRow("clear link") << false << "583016" << true;
    QTest::newRow("scrambled, same code") << true << "731942" << true;
    QTest::newRow("scrambled, wrong code") << true << "111111" << false;
}

void CipherTest::handshake()
{
    QFETCH(bool, encoded);
    QFETCH(QString, hostCode);
    QFETCH(bool, accepted);
    VirtualMouseSpec s = spec560(64, encoded);
    if (!encoded)
        s.sCode = "583016";
    // The rig skips its own handshake, so the SendFeature record found below comes from this
    // check.
    HidRig rig(s, false);
    DeviceTable t = rig.hid->deviceTable();
    t[0].sCode = hostCode;
    rig.hid->setDeviceTable(t);

    QCOMPARE(rig.hid->chkDeviceIsEnCode(0), accepted);
    const auto log = rig.mouse->records();
    auto sent = std::find_if(log.begin(), log.end(), [](const VRecord &r) { return r.op == VOp::SendFeature; });
    QVERIFY(sent != log.end());
    // On a scrambled link the frame on the wire is not the clear one.
    QCOMPARE(sent->wire != sent->clear, encoded);
    // secrecyCode holds the host's code from byte 1 on, whether or not the device accepted it.
    QCOMPARE(int(rig.hid->secrecyCode[1]), int(hostCode.at(0).toLatin1()));
}

void CipherTest::sameSecondSameChallenge()
{
    // Two checks inside one second must send identical challenge frames. Up to five attempts allow
    // for a second boundary falling between them.
    HidRig rig(spec553(), false);
    for (int attempt = 0; attempt < 5; ++attempt) {
        rig.mouse->clearRecords();
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        QVERIFY(rig.hid->chkDeviceIsEnCode(0));
        QVERIFY(rig.hid->chkDeviceIsEnCode(0));
        if (QDateTime::currentSecsSinceEpoch() != before)
            continue;  // straddled a second: try again
        const auto frames = rig.mouse->commandFrames();
        QCOMPARE(int(frames.size()), 2);
        QCOMPARE(frames[0], frames[1]);
        return;
    }
    QFAIL("could not run two checks within one second");
}

void CipherTest::codeOfOtherLengthKeepsBuffer()
{
    HidRig rig(spec553(), false);
    QVERIFY(rig.hid->chkDeviceIsEnCode(0));
    // Bytes 1 to 6 of the 8-byte buffer carry the six-character code. A five-character code leaves
    // the buffer as it was, and the check still passes.
    const QByteArray before((char *)rig.hid->secrecyCode, 8);
    QCOMPARE(before.mid(1, 6), QByteArray("583016"));
    DeviceTable t = rig.hid->deviceTable();
    t[0].sCode = "12345";
    rig.hid->setDeviceTable(t);
    QVERIFY(rig.hid->chkDeviceIsEnCode(0));
    QCOMPARE(QByteArray((char *)rig.hid->secrecyCode, 8), before);
    // An index outside the table: nothing answers, the check fails.
    QVERIFY(!rig.hid->chkDeviceIsEnCode(5));
}

void CipherTest::misbehavingDeviceIsRejected()
{
    HidRig rig(spec553(), false);
    // The check fails after garbage answers and after silence, then passes on the same rig once
    // the mouse behaves, so a rejection leaves nothing that blocks a later handshake.
    rig.mouse->setGarbageAnswers(true);
    QVERIFY(!rig.hid->chkDeviceIsEnCode(0));
    rig.mouse->setGarbageAnswers(false);
    rig.mouse->setSilent(true);  // answers nothing: the answer frame reads as zeros
    QVERIFY(!rig.hid->chkDeviceIsEnCode(0));
    rig.mouse->setSilent(false);
    QVERIFY(rig.hid->chkDeviceIsEnCode(0));
}

QTEST_GUILESS_MAIN(CipherTest)
#include "tst_cipher.moc"
