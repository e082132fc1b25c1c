#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QSpinBox;
class QTimer;
class QToolButton;
class ReportLayout;
class ReportView;

// The preview window: pages, zoom, print and save as PDF. The report is laid out in steps, so
// the first page shows while later pages are still being laid out.
class ReportPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreviewDialog(std::shared_ptr<ReportLayout> layout, QWidget *parent = nullptr);
    ~ReportPreviewDialog() override;

    ReportView *view() const { return m_view; }
    int pageCount() const;
    void goToPage(int page);              // 0-based
    void finishLayout();
    void savePdf(const QString &path);    // throws ReportError
    void printTo(QPrinter &printer);      // throws ReportError

    QToolButton *btnPrint = nullptr;
    QToolButton *btnPdf = nullptr;
    QComboBox *comboZoom = nullptr;
    QSpinBox *spinPage = nullptr;

private:
    void buildUi();
    void layoutStep();
    void updatePageControls();
    void printClick();
    void pdfClick();

    std::shared_ptr<ReportLayout> m_layout;
    ReportView *m_view = nullptr;
    QLabel *m_pages = nullptr;
    QTimer *m_timer = nullptr;
    bool m_shownFirst = false;
};
