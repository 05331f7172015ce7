#pragma once
// The view's open settings files: apConfig.bin, the factory profile pD.bin and the ten
// user profiles p1.bin..p10.bin, open for the store's lifetime, plus the device family,
// the feature flags read once at construction, the current profile index and the IC 560
// profile images. Everything runs on the GUI thread.
#include <QSettings>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

class SettingsStore
{
public:
    // settingDir is "./modules/setting" in the program; tests point it at a temporary copy.
    explicit SettingsStore(const QString &settingDir = QStringLiteral("./modules/setting"));
    ~SettingsStore();  // synchronises every open object: nothing written is lost

    QString settingDir() const { return dir; }

    // Read once at construction from mouse/icType, isColorful, isGun, is55328.
    QString icType() const { return type; }
    bool is560() const { return type == QLatin1String("560"); }
    bool isColorful() const { return colorful; }
    bool isGun() const { return gun; }
    bool is55328() const { return variant55328; }

    int currentProfile() const { return current; }        // 0..9
    void setCurrentProfileIndex(int index);                 // clamped into 0..9

    QSettings *global() const { return globalSettings.get(); }
    QSettings *factory() const { return defaultProfile.get(); }
    QSettings *profile(int index) const;                     // 0..9, nullptr outside
    QSettings *currentProfileSettings() const { return profile(current); }

    // Swap the settings object of profile index (or the global one) for a new object on the
    // same path after the file was replaced on disk; the old object is synced first.
    void reopenProfile(int index);
    void reopenGlobal();
    void sync();

    // IC 560 profile images 0..4, zero at start.
    using ProfileImage = std::array<unsigned char, 128>;
    ProfileImage &image(int n);
    std::array<ProfileImage, 5> &images() { return profileImages; }

private:
    QString dir;
    QString type;
    bool colorful = false;
    bool gun = false;
    bool variant55328 = false;
    int current = 0;
    std::unique_ptr<QSettings> globalSettings;
    std::unique_ptr<QSettings> defaultProfile;
    std::vector<std::unique_ptr<QSettings>> profileSettings;
    std::array<ProfileImage, 5> profileImages{};
};
