#pragma once
// Text of the DPI-switch balloon for a stage reported by the mouse. The eight texts are the
// language strings' dpiTrayTexts; these two functions are the window's view of them.
#include <QString>
#include <QStringList>

// Replaces entries 0 to 7 with the first eight texts (fewer texts leave the rest).
void setDpiTrayTexts(const QStringList &texts);

// Entry stage - 1 for stages 1 to 7, entry 7 for 0 and every stage above 7, plus one blank.
QString dpiBalloonText(int stage);
