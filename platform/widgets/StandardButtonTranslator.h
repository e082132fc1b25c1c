#pragma once

#include <QTranslator>

// Slovak captions of the standard dialog buttons (Yes, No, OK, Cancel, Save ...). Qt's own Slovak
// translation leaves them in English; this translator answers only their contexts, so every other
// text still comes from Qt's translation.
class StandardButtonTranslator : public QTranslator
{
    Q_OBJECT
public:
    explicit StandardButtonTranslator(QObject *parent = nullptr);

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
