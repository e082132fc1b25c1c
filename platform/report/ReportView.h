#pragma once

#include <QScrollArea>

#include <memory>

class QLabel;
class ReportLayout;

// One page of a laid-out report, drawn at a zoom, inside a scroll area.
class ReportView : public QScrollArea
{
    Q_OBJECT
public:
    enum Zoom { FitPage = -1, FitWidth = -2 };

    explicit ReportView(QWidget *parent = nullptr);

    void setReport(std::shared_ptr<const ReportLayout> layout);
    void setPage(int page);
    int page() const { return m_page; }
    void setZoom(int percentOrFit);
    int zoom() const { return m_zoom; }
    void setGuide(bool on);
    void refresh();
    QImage renderPage(double dpi) const;   // the current page as an image at that resolution

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    double effectiveDpi() const;

    std::shared_ptr<const ReportLayout> m_layout;
    QLabel *m_label;
    int m_page = 0;
    int m_zoom = 100;
    bool m_guide = true;
};
