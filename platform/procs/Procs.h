/*
 * A generated API maps each procedure table to a struct. One X-macro table per procedure is
 * expanded four times, through the IN, OUT, BIND and READ families, into the members of In and Out
 * and the bodies of In::bind and Out::read, and once more through FIELD into fields(). The detail
 * templates choose a C++ type for each Type: every parameter is optional, while a result is
 * optional only where no empty value of its type can stand for "none". A call builds a DbCall on
 * the given connection, lets In::bind set the engaged parameters, runs it and, for read
 * procedures, fills Out from the first row.
 */
#pragma once

#include "DbCall.h"
#include "ProcTables.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <optional>

// Typed calls of the inhabitants dictionary's stored procedures, generated from ProcTables.h. For
// every procedure P there is a struct Procs::P with
//   In    its parameters, each a std::optional: only those that are set are sent, the others keep
//         their DEFAULT NULL (an empty text goes as NULL);
//   Out   the columns of its result row (read procedures; Char texts without trailing blanks,
//         an empty date invalid, other empty values std::nullopt);
//   call  runs it: a writing procedure returns nothing, a read procedure its row or std::nullopt.
// A failure throws DbException carrying the dictionary's code and text. Calls take part in the
// connection's open transaction, if any.
namespace Procs {

// Short and Int both map to int, and Char and Memo both to QString; they differ only in how read
// treats them.
enum class Type { Char, Memo, Bool, Short, Int, Date };
enum class Source { In, Out };

// One entry of a procedure table, as LINDAR_PROCS_FIELD emits it; name points to the stringized
// macro token, a string literal.
struct Field
{
    const char *name;
    Type type;
    Source source;
};

// reads is true for procedures passed through the R argument of LINDAR_PROCEDURES and false for
// those passed through W, as Procs::all() builds it.
struct Info
{
    const char *name;
    bool reads;
    QList<Field> fields;
};

// Every procedure with its table, for the contract with the dictionary.
const QList<Info> &all();

namespace detail {
// Only the specializations are defined, so a Type without a mapping fails to compile wherever it
// is used.
template <Type T> struct Value;
template <> struct Value<Type::Char> { using type = QString; };
template <> struct Value<Type::Memo> { using type = QString; };
template <> struct Value<Type::Bool> { using type = bool; };
template <> struct Value<Type::Short> { using type = int; };
template <> struct Value<Type::Int> { using type = int; };
template <> struct Value<Type::Date> { using type = QDate; };

template <Type T> using In = std::optional<typename Value<T>::type>;

// Char, Memo and Date results are plain values because an empty QString or an invalid QDate
// already stands for "none". Bool, Short and Int keep std::optional so that a NULL differs from
// false or 0.
template <Type T> struct Result { using type = std::optional<typename Value<T>::type>; };
template <> struct Result<Type::Char> { using type = QString; };
template <> struct Result<Type::Memo> { using type = QString; };
template <> struct Result<Type::Date> { using type = QDate; };
template <Type T> using Out = typename Result<T>::type;

QVariant column(const QSqlQuery &q, const char *name);
QString trimmedRight(const QString &text);

// Only engaged values reach DbCall::set, under the parameter's stringized name; an unset optional
// adds nothing to the call.
template <Type T> void bind(DbCall &call, const char *name, const In<T> &value)
{
    if (value)
        call.set(QLatin1String(name), QVariant::fromValue(*value));
}

// Example: a Char column holding "ab  " reads as "ab", while a Memo keeps its blanks. A NULL date
// gives an invalid QDate through toDate(), and a NULL Short gives std::nullopt rather than 0.
template <Type T> Out<T> read(const QSqlQuery &q, const char *name)
{
    const QVariant v = column(q, name);
    if constexpr (T == Type::Char)
        return trimmedRight(v.toString());
    else if constexpr (T == Type::Memo)
        return v.toString();
    else if constexpr (T == Type::Date)
        return v.toDate();
    else if constexpr (T == Type::Bool)
        return v.isNull() ? Out<T>() : Out<T>(v.toBool());
    else
        return v.isNull() ? Out<T>() : Out<T>(v.toInt());
}
} // namespace detail

// Each family has an _In and an _Out variant, one of them empty, and the dispatcher pastes the
// Source token to choose one. For example, X(RC1, Char, In) through LINDAR_PROCS_IN becomes a
// std::optional<QString> member RC1, and through LINDAR_PROCS_OUT becomes nothing.
#define LINDAR_PROCS_IN_In(n, t) ::Procs::detail::In<::Procs::Type::t> n;
#define LINDAR_PROCS_IN_Out(n, t)
#define LINDAR_PROCS_IN(n, t, s) LINDAR_PROCS_IN_##s(n, t)
#define LINDAR_PROCS_OUT_In(n, t)
// The {} value-initializes each result member, so an Out that has not been read yet holds empty
// text, an invalid date or std::nullopt.
#define LINDAR_PROCS_OUT_Out(n, t) ::Procs::detail::Out<::Procs::Type::t> n{};
#define LINDAR_PROCS_OUT(n, t, s) LINDAR_PROCS_OUT_##s(n, t)
// Refers to the local name call, so it only works inside In::bind, whose parameter must keep that
// name.
#define LINDAR_PROCS_BIND_In(n, t) ::Procs::detail::bind<::Procs::Type::t>(call, #n, n);
#define LINDAR_PROCS_BIND_Out(n, t)
#define LINDAR_PROCS_BIND(n, t, s) LINDAR_PROCS_BIND_##s(n, t)
#define LINDAR_PROCS_READ_In(n, t)
// Refers to q, the parameter of Out::read, and must likewise stay inside that function.
#define LINDAR_PROCS_READ_Out(n, t) n = ::Procs::detail::read<::Procs::Type::t>(q, #n);
#define LINDAR_PROCS_READ(n, t, s) LINDAR_PROCS_READ_##s(n, t)
#define LINDAR_PROCS_FIELD(n, t, s) {#n, ::Procs::Type::t, ::Procs::Source::s},

// bind and read are marked [[maybe_unused]] because a procedure with no In or no Out entries
// expands to an empty body. Every procedure in the event and user tables has no Out entries, so
// its Out is an empty struct.
#define LINDAR_PROCS_COMMON(P)                                                                               \
    static constexpr const char *name = #P;                                                                  \
    struct In                                                                                                \
    {                                                                                                        \
        LINDAR_PROC_##P(LINDAR_PROCS_IN)                                                                     \
        void bind([[maybe_unused]] DbCall &call) const { LINDAR_PROC_##P(LINDAR_PROCS_BIND) }                \
    };                                                                                                       \
    struct Out                                                                                               \
    {                                                                                                        \
        LINDAR_PROC_##P(LINDAR_PROCS_OUT)                                                                    \
        void read([[maybe_unused]] const QSqlQuery &q) { LINDAR_PROC_##P(LINDAR_PROCS_READ) }                \
    };                                                                                                       \
    static QList<::Procs::Field> fields() { return {LINDAR_PROC_##P(LINDAR_PROCS_FIELD)}; }

// The parameters must be bound before run(); DbCall takes the connection by value, so the caller's
// handle is moved in.
#define LINDAR_PROCS_WRITE(P)                                                                                \
    struct P                                                                                                 \
    {                                                                                                        \
        LINDAR_PROCS_COMMON(P)                                                                               \
        static void call(QSqlDatabase db, const In &in)                                                      \
        {                                                                                                    \
            DbCall c(std::move(db), QLatin1String(name));                                                    \
            in.bind(c);                                                                                      \
            c.run();                                                                                         \
        }                                                                                                    \
    };
// Only the first row is read and any further rows are ignored. In defaults to {}, so a procedure
// without parameters can be called with the connection alone.
#define LINDAR_PROCS_READ_PROC(P)                                                                            \
    struct P                                                                                                 \
    {                                                                                                        \
        LINDAR_PROCS_COMMON(P)                                                                               \
        static std::optional<Out> call(QSqlDatabase db, const In &in = {})                                   \
        {                                                                                                    \
            DbCall c(std::move(db), QLatin1String(name));                                                    \
            in.bind(c);                                                                                      \
            QSqlQuery q = c.exec();                                                                          \
            if (!q.next())                                                                                   \
                return std::nullopt;                                                                         \
            Out out;                                                                                         \
            out.read(q);                                                                                     \
            return out;                                                                                      \
        }                                                                                                    \
    };

// Expands to one struct Procs::P per procedure, in the list's order.
LINDAR_PROCEDURES(LINDAR_PROCS_WRITE, LINDAR_PROCS_READ_PROC)

} // namespace Procs
