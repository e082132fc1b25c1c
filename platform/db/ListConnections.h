#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Spare sessions for the lists' snapshots (SnapshotCursor): copies of a source connection (the
// same user on the same dictionary, with nothing the source does not already hold), opened
// before a list needs one and kept between lists. Opening a list then neither waits for a new
// session to connect nor for a new server process to read the catalog. The spares of a source
// close with it (DbConnection::close). Main thread only, as the connections.
namespace ListConnections {

// Idle copies kept per source: the one made after login and those of closed lists.
constexpr int MaxSpares = 2;

// Opens a spare copy of the source now unless one is kept, and runs the statements in it (a
// read-only transaction rolled back at the end): describing the views the first lists read
// loads their catalog into the new session. Failures are silent: a list then connects itself.
void prepare(const QSqlDatabase &source, const QStringList &warmUp = {});
// A kept copy of the source, open and idle, handed over to the caller (no longer a spare);
// empty when none.
QString take(const QSqlDatabase &source);
// Keeps an idle copy of the source for the next list while fewer than MaxSpares are kept and
// the source is open; closes it otherwise.
void giveBack(const QString &connectionName, const QString &sourceName);
// Closes every spare of the source.
void release(const QString &sourceName);
// The number of spares kept for the source.
int spareCount(const QString &sourceName);

} // namespace ListConnections
