#pragma once
// The seam in front of the modal file dialogs, so that import and export run without a
// window in tests. An empty result means the user cancelled.
#include <QString>

class QWidget;

class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual QString openFileName(const QString &caption, const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &filter) = 0;
};

// Modal QFileDialog, parented to the given widget, starting in the user's desktop folder.
class QtFileDialogs : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget *parent = nullptr) : parentWidget(parent) {}
    void setParent(QWidget *parent) { parentWidget = parent; }
    QString openFileName(const QString &caption, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &filter) override;

private:
    QWidget *parentWidget;
};
