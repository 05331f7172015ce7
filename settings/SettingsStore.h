#pragma once
// The view's open settings files: apConfig.bin, the factory profile pD.bin and the ten
// user profiles p1.bin..p10.bin, open for the store's lifetime, plus the device family,
// the feature flags read once at construction, the current profile index and the IC 560
// profile images. Everything runs on the GUI thread.
#include <QMetaObject>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

class SettingsStore
{
public:
    static constexpr int kProfileCount = 10;
    static constexpr int kImageCount = 5;
    static constexpr int kImageSize = 128;

    // settingDir is "./modules/setting" in the program; tests point it at a temporary copy.
    explicit SettingsStore(const QString &settingDir = QStringLiteral("./modules/setting"));
    ~SettingsStore();  // synchronises every open object: nothing written is lost

    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    QString settingDir() const { return dir; }
    QString globalPath() const;                  // <dir>/apConfig.bin
    QString globalFactoryPath() const;           // <dir>/apConfigD.bin
    QString factoryPath() const;                 // <dir>/pD.bin
    QString profilePath(int index) const;        // <dir>/p<index + 1>.bin

    // Read once at construction from mouse/icType, isColorful, isGun, is55328.
    QString icType() const { return type; }
    bool is560() const { return type == QLatin1String("560"); }
    bool isColorful() const { return colorful; }
    bool isGun() const { return gun; }
    bool is55328() const { return variant55328; }

    int currentProfile() const { return current; }        // 0..9
    // An index outside 0..9 (a mouse that answers 0 or a number above 10) falls back to 0.
    void setCurrentProfileIndex(int index);

    QSettings *global() const { return globalSettings.get(); }
    QSettings *factory() const { return defaultProfile.get(); }
    QSettings *profile(int index) const;                     // 0..9, nullptr outside
    QSettings *currentProfileSettings() const { return profile(current); }

    // Swap the settings object of profile index (or the global one) for a new object on the
    // same path. The old object is synced first and released from the event loop.
    void reopenProfile(int index);
    void reopenGlobal();
    // Replace the file of profile index (or apConfig.bin) with a byte copy of source and
    // reopen it. The old object's pending writes are flushed before the file is replaced,
    // and the file is only touched once the copy exists: a missing source changes nothing.
    bool replaceProfileFile(int index, const QString &source);
    bool replaceGlobalFile(const QString &source);
    void sync();

    // IC 560 profile images 0..4, zero at start.
    using ProfileImage = std::array<unsigned char, kImageSize>;
    static bool validImage(int n) { return n >= 0 && n < kImageCount; }
    ProfileImage &image(int n);  // n must satisfy validImage
    std::array<ProfileImage, kImageCount> &images() { return profileImages; }

private:
    std::unique_ptr<QSettings> openIni(const QString &path) const;
    static void retire(std::unique_ptr<QSettings> &object);

    QString dir;
    QString type;
    bool colorful = false;
    bool gun = false;
    bool variant55328 = false;
    int current = 0;
    std::unique_ptr<QSettings> globalSettings;
    std::unique_ptr<QSettings> defaultProfile;
    std::vector<std::unique_ptr<QSettings>> profileSettings;
    std::array<ProfileImage, kImageCount> profileImages{};
    QMetaObject::Connection quitConnection;
};

// Replaces target with a byte copy of source without ever leaving target missing or half
// written: the copy goes to a temporary file beside target first. Same file: nothing to do.
bool replaceFileWithCopy(const QString &target, const QString &source);
