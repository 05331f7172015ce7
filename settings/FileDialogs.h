#pragma once
// File choice behind a seam: the program asks the user with modal dialogs, tests answer
// with names of their own. An empty name means the user cancelled.
#include <QString>

class QWidget;

class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual QString openFileName(const QString &title, const QString &filter) = 0;
    virtual QString saveFileName(const QString &title, const QString &filter) = 0;
};

// Modal QFileDialog windows over parent, starting in the user's desktop folder.
class QtFileDialogs : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget *parent = nullptr) : parentWidget(parent) {}
    void setParent(QWidget *parent) { parentWidget = parent; }
    QString openFileName(const QString &title, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &filter) override;

private:
    QWidget *parentWidget;
};
