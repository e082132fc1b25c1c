#pragma once

#include "ReportLayout.h"

#include <QDialog>

#include <memory>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class ReportView;

// The template editor: the template's XML source with its errors by line, the parameters and
// fields at hand, and a live preview over the report's own data. Saving writes only the file the
// editor was opened on (the working copy in REPORT).
class ReportEditorDialog : public QDialog
{
    Q_OBJECT
public:
    // `context` carries the data, parameters, folder and section hook of the prepared report;
    // its template is taken from the file.
    ReportEditorDialog(const QString &path, ReportInput context, QWidget *parent = nullptr);

    bool validate();              // parses the source, lists the errors, refreshes the preview
    bool save();                  // false (with a message) when the source has errors or cannot be written
    bool isModified() const;

    QPlainTextEdit *editSource = nullptr;
    QListWidget *listErrors = nullptr;
    QListWidget *listParams = nullptr;
    QListWidget *listFields = nullptr;
    ReportView *viewPreview = nullptr;
    QLabel *labelPosition = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildUi();
    bool confirmClose();

    QString m_path;
    ReportInput m_context;
    QTimer *m_timer = nullptr;
    std::shared_ptr<ReportLayout> m_layout;
    bool m_closing = false;
};
