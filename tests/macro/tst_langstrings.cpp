#include "LangStrings.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestLangStrings : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;

    void writeFile(const QString &name, const QByteArray &utf8)
    {
        QFile f(tmp.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(utf8);
    }

    static void resetTray()
    {
        QMutexLocker lock(&dpiTrayTextsMutex);
        for (QString &t : dpiTrayTexts)
            t = QStringLiteral("DPI Switch to");
    }

private slots:
    void init() { resetTray(); }

    void sectionReadsTotalKeysAndFillsGaps()
    {
        writeFile("Test.ini",
                  "[main]\ntotal=3\n0=Editor\n2=\"Key \"\n"
                  "[zh]\ntotal=2\n0=宏编辑器\n1=\"►, 回车\"\n");
        LangStrings lang(tmp.path());
        QCOMPARE(lang.getLangStrings("main", "Test"), QStringList({"Editor", "", "Key "}));
        QCOMPARE(lang.getLangStrings("zh", "Test"), QStringList({"宏编辑器", "►, 回车"}));
        QCOMPARE(lang.getLangStrings("missing", "Test"), QStringList());
        QCOMPARE(lang.getLangStrings("main", "NoSuchLanguage"), QStringList());
    }

    void unsafeLanguageCodeReadsNothing()
    {
        QDir(tmp.path()).mkpath("i18n");
        writeFile("Outside.ini", "[main]\ntotal=1\n0=outside\n");
        LangStrings lang(tmp.filePath("i18n"));
        QCOMPARE(lang.getLangStrings("main", "../Outside"), QStringList());
        QCOMPARE(lang.getLangStrings("main", ""), QStringList());
    }

    void otherSectionSetsTrayTexts()
    {
        QCOMPARE(dpiTrayText(3), QStringLiteral("DPI Switch to"));
        writeFile("Tray.ini", "[other]\ntotal=9\n0=s1\n1=s2\n2=s3\n3=s4\n4=s5\n5=s6\n6=s7\n7=s8\n8=extra\n"
                              "[short]\ntotal=2\n0=a\n1=b\n");
        LangStrings lang(tmp.path());
        QCOMPARE(lang.getLangStrings("other", "Tray").size(), 9);
        QCOMPARE(dpiTrayText(1), QStringLiteral("s1"));
        QCOMPARE(dpiTrayText(7), QStringLiteral("s7"));
        QCOMPARE(dpiTrayText(8), QStringLiteral("s8"));
        QCOMPARE(dpiTrayText(0), QStringLiteral("s8"));
        QCOMPARE(dpiTrayText(200), QStringLiteral("s8"));

        // Another section leaves the tray texts alone; a short "other" replaces only its entries.
        lang.getLangStrings("short", "Tray");
        QCOMPARE(dpiTrayText(1), QStringLiteral("s1"));
        writeFile("Few.ini", "[other]\ntotal=2\n0=f1\n1=f2\n");
        lang.getLangStrings("other", "Few");
        QCOMPARE(dpiTrayText(1), QStringLiteral("f1"));
        QCOMPARE(dpiTrayText(2), QStringLiteral("f2"));
        QCOMPARE(dpiTrayText(3), QStringLiteral("s3"));
    }

    void shippedFiles_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "English";
        QTest::newRow("ChineseSimplified") << "ChineseSimplified";
    }

    void shippedFiles()
    {
        QFETCH(QString, language);
        LangStrings lang(QStringLiteral(KORVA_SOURCE_DIR "/modules/i18n"));
        const QList<QPair<QString, int>> sections = {
            {"main", 15}, {"keyMatrix", 5}, {"keyAssigment", 60}, {"dpiSetting", 5},
            {"lightControl", 20}, {"macroEditor", 20}, {"systemSetting", 15},
            {"gunControl", 10}, {"profile", 20}, {"keyCode", 133}};
        for (const auto &s : sections) {
            const QStringList texts = lang.getLangStrings(s.first, language);
            QVERIFY2(texts.size() == s.second, qPrintable(s.first));
            QVERIFY2(!texts.first().isEmpty(), qPrintable(s.first));
        }
        const QStringList other = lang.getLangStrings("other", language);
        QVERIFY(other.size() >= 8);
        for (int stage = 1; stage <= 8; ++stage)
            QCOMPARE(dpiTrayText(stage), other.at(stage - 1));

        const QStringList keys = lang.getLangStrings("keyCode", language);
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 133);
        QVERIFY(!keys.contains(QString()));
    }

    // English keeps the texts the pages have built in; Chinese is a translation of them.
    void englishMatchesBuiltInTexts()
    {
        LangStrings lang(QStringLiteral(KORVA_SOURCE_DIR "/modules/i18n"));
        const QStringList main = lang.getLangStrings("main", "English");
        QCOMPARE(main.mid(0, 3), QStringList({"Editor", "Macro Editor", "Gun Editor"}));
        QCOMPARE(main.at(11), QStringLiteral("LOD"));
        QCOMPARE(main.at(12), QString());
        QCOMPARE(lang.getLangStrings("keyMatrix", "English").first(), QStringLiteral("Key "));
        const QStringList assign = lang.getLangStrings("keyAssigment", "English");
        QCOMPARE(assign.at(29), QStringLiteral("Privous"));
        QCOMPARE(assign.at(56), QStringLiteral("Sniper Key"));
        QCOMPARE(lang.getLangStrings("gunControl", "English").last(), QStringLiteral("Endness"));

        const QStringList zh = lang.getLangStrings("macroEditor", "ChineseSimplified");
        QCOMPARE(zh.first(), QStringLiteral("宏编辑器"));
        QCOMPARE(lang.getLangStrings("keyAssigment", "ChineseSimplified").first(),
                 QStringLiteral("按键 "));
    }

    // The English keyCode section names the rows exactly as the key table does.
    void englishKeyCodesMatchKeyTable()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine, QUrl::fromLocalFile(
            QStringLiteral(KORVA_SOURCE_DIR "/modules/qml/basic/KeyCodeString.qml")));
        std::unique_ptr<QObject> table(component.create());
        QVERIFY2(table, qPrintable(component.errorString()));
        const QStringList builtIn = table->property("keyCodeStr").toStringList();
        LangStrings lang(QStringLiteral(KORVA_SOURCE_DIR "/modules/i18n"));
        QCOMPARE(lang.getLangStrings("keyCode", "English"), builtIn);
    }
};

QTEST_GUILESS_MAIN(TestLangStrings)
#include "tst_langstrings.moc"
