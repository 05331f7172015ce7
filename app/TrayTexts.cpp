#include "TrayTexts.h"

#include <array>

namespace {
// Interim home of dpiTrayTexts: "DPI Switch to" until a language is loaded.
std::array<QString, 8> &dpiTrayTexts()
{
    static std::array<QString, 8> texts = [] {
        std::array<QString, 8> t;
        t.fill(QStringLiteral("DPI Switch to"));
        return t;
    }();
    return texts;
}
} // namespace

void setDpiTrayTexts(const QStringList &texts)
{
    for (int i = 0; i < texts.size() && i < 8; ++i)
        dpiTrayTexts()[size_t(i)] = texts.at(i);
}

QString dpiBalloonText(int stage)
{
    const int entry = (stage >= 1 && stage <= 7) ? stage - 1 : 7;
    return dpiTrayTexts()[size_t(entry)] + QLatin1Char(' ');
}
