#pragma once

#include <Qsci/qscilexersql.h>

// SQL highlighting with PostgreSQL's own keywords.
class PgSqlLexer : public QsciLexerSQL
{
    Q_OBJECT
public:
    explicit PgSqlLexer(QObject *parent = nullptr) : QsciLexerSQL(parent) {}
    const char *keywords(int set) const override;
};
