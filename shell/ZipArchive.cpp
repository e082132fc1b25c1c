/*
 * Writes and reads backup ZIP archives through libzip. write builds an owner-only ".part" archive
 * and adds each file deflated, with AES-256 encryption when a password is given. It closes the
 * archive with a progress callback, then reopens it and compares each entry's SHA-256 with the
 * hash the caller supplied before renaming it into place. extract and extractWithPasswords stream
 * the chosen entries into owner-only files while hashing them. Every read goes through
 * openForReading, whose Archive handle discards the zip_t when it leaves scope, and failures
 * surface as ZipArchive::Error.
 */
#include "ZipArchive.h"

#include "PrivateFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>
#include <optional>
#include <vector>

namespace ZipArchive {

namespace {

// Deflate's fastest level: the register's CSV still shrinks to a fifth, in a third of the time.
constexpr zip_uint32_t kCompressionLevel = 1;

QString openError(int code)
{
    // zip_open reports failure only as an integer code. Wrapping the code in a zip_error_t lets
    // libzip turn it into text, and fini then releases it.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString archiveError(zip_t *za)
{
    return QString::fromUtf8(zip_strerror(za));
}

struct Closer
{
    // zip_discard closes without writing any changes, which fits both read-only handles and the
    // failure paths of write.
    void operator()(zip_t *za) const { zip_discard(za); }
};
using Archive = std::unique_ptr<zip_t, Closer>;

Archive openForReading(const QString &path, const QString &password)
{
    int code = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency on open, so a damaged archive
    // fails here rather than partway through a read.
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za)
        throw Error(openError(code).toStdString());
    Archive archive(za);
    // The default password applies to every entry opened afterwards; unencrypted entries ignore
    // it.
    if (!password.isEmpty())
        zip_set_default_password(za, password.toUtf8().constData());
    return archive;
}

// Streams one entry through the consumer; the CRC and, for AES, the authentication code are
// checked by libzip at the end of the entry.
void readEntry(zip_t *za, zip_uint64_t index, const std::function<void(const char *, qint64)> &consume)
{
    zip_file_t *zf = zip_fopen_index(za, index, 0);
    if (!zf)
        throw Error(archiveError(za).toStdString());
    // Fixed 256 KiB chunks keep memory use the same whatever the entry's size.
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const zip_int64_t n = zip_fread(zf, buffer.data(), buffer.size());
        if (n < 0) {
            const QString text = QString::fromUtf8(zip_file_strerror(zf));
            zip_fclose(zf);
            throw Error(text.toStdString());
        }
        if (n == 0)
            break;
        try {
            consume(buffer.data(), n);
        } catch (...) {
            zip_fclose(zf);
            throw;
        }
    }
    // Closing is where libzip reports a CRC or authentication mismatch, so the result has to be
    // checked even after all data was read.
    if (zip_fclose(zf) != 0)
        throw Error(archiveError(za).toStdString());
}

QByteArray hashOfEntry(zip_t *za, zip_uint64_t index)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    readEntry(za, index, [&](const char *data, qint64 size) { hash.addData(QByteArrayView(data, size)); });
    return hash.result();
}

struct ProgressState
{
    // Points at write's own progress argument. The state lives on write's stack and is used only
    // during zip_close.
    const std::function<void(double)> *progress;
};

void progressCallback(zip_t *, double value, void *state)
{
    const auto *s = static_cast<ProgressState *>(state);
    // Both are checked because the progress argument defaults to an empty std::function.
    if (s->progress && *s->progress)
        (*s->progress)(value);
}

} // namespace

void write(const QString &path, const QList<Entry> &entries, const QString &password,
           const std::function<void(double)> &progress)
{
    const QString part = path + QStringLiteral(".part");
    // A leftover .part from an earlier failed run is removed, so the owner-only create below
    // starts from nothing.
    QFile::remove(part);
    // Every failure from here on goes through fail, which deletes the partial file and throws. So
    // no path.part is left behind.
    auto fail = [&](const QString &text) {
        QFile::remove(part);
        throw Error(text.toStdString());
    };

    // The archive is its owner's alone from the start: libzip writes its temporary file with the
    // permissions of the file it replaces, so that file is created owner-only first.
    {
        QFile created;
        if (!PrivateFile::open(created, part))
            fail(QStringLiteral("cannot create %1").arg(part));
    }
    int code = 0;
    // ZIP_TRUNCATE treats the empty owner-only file as a new archive and writes over it.
    zip_t *za = zip_open(QFile::encodeName(part).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        fail(openError(code));
    for (const Entry &e : entries) {
        // Offset 0 and length -1 take the whole file. libzip reads it only later, when zip_close
        // writes the archive.
        zip_source_t *src = zip_source_file(za, QFile::encodeName(e.file).constData(), 0, -1);
        if (!src) {
            const QString text = archiveError(za);
            zip_discard(za);
            fail(text);
        }
        // ZIP_FL_OVERWRITE lets a later entry of the same name replace an earlier one. The count
        // check after closing then rejects the archive.
        const zip_int64_t index = zip_file_add(za, e.name.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            const QString text = archiveError(za);
            // When zip_file_add fails, the source still belongs to the caller and must be freed
            // here. After success, the archive owns it.
            zip_source_free(src);
            zip_discard(za);
            fail(text);
        }
        // Compression is set per entry. Encryption is set only for a non-empty password, so an
        // empty password writes a plain archive.
        if (zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, kCompressionLevel) != 0
            || (!password.isEmpty()
                && zip_file_set_encryption(za, zip_uint64_t(index), ZIP_EM_AES_256, password.toUtf8().constData()) != 0)) {
            const QString text = archiveError(za);
            zip_discard(za);
            fail(text);
        }
    }
    ProgressState state{&progress};
    // With a precision of 0.01, the callback fires about once per percent of the writing.
    zip_register_progress_callback_with_state(za, 0.01, progressCallback, nullptr, &state);
    // zip_close does the real work of reading the source files and writing the archive. If it
    // fails, the handle stays valid and must still be discarded.
    if (zip_close(za) != 0) {
        const QString text = archiveError(za);
        zip_discard(za);
        fail(text);
    }

    // The archive counts as written only when every entry reads back as it was given.
    try {
        Archive check = openForReading(part, password);
        // For example, two entries given under one name leave a single entry in the archive, so "2
        // given, 1 held" fails here.
        if (zip_get_num_entries(check.get(), 0) != entries.size())
            fail(QStringLiteral("the archive holds %1 entries instead of %2")
                     .arg(zip_get_num_entries(check.get(), 0))
                     .arg(entries.size()));
        for (const Entry &e : entries) {
            const zip_int64_t index = zip_name_locate(check.get(), e.name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
            if (index < 0)
                fail(QStringLiteral("entry %1 missing").arg(e.name));
            // Reading back with the same password also proves that the encrypted entries decrypt.
            if (hashOfEntry(check.get(), zip_uint64_t(index)) != e.sha256)
                fail(QStringLiteral("entry %1 differs from its file").arg(e.name));
        }
    } catch (const Error &e) {
        // Errors from openForReading and hashOfEntry are rethrown through fail, so the .part file
        // is removed in these cases too.
        fail(QString::fromStdString(e.what()));
    }
    // QFile::rename does not replace an existing file, so the old archive is removed first.
    QFile::remove(path);
    if (!QFile::rename(part, path))
        fail(QStringLiteral("cannot rename %1").arg(part));
}

QHash<QString, QByteArray> extractWithPasswords(const QString &path, const QStringList &names, const QString &folder,
                                                const QStringList &passwords,
                                                const std::function<void(double)> &progress)
{
    std::optional<Error> last;
    for (const QString &password : passwords) {
        try {
            // The first password with which extract finishes wins. A wrong password shows up as an
            // Error when an encrypted entry is read.
            return extract(path, names, folder, password, progress);
        } catch (const Error &e) {
            last = e;
        }
    }
    // With an empty password list no attempt runs, and Error("no password") is thrown.
    throw last.value_or(Error("no password"));
}

QHash<QString, QByteArray> extract(const QString &path, const QStringList &names, const QString &folder,
                                   const QString &password, const std::function<void(double)> &progress)
{
    Archive archive = openForReading(path, password);
    zip_t *za = archive.get();
    QHash<QString, QByteArray> result;
    int done = 0;
    for (const QString &name : names) {
        // done counts every requested name, including names the archive lacks, so progress reaches
        // 1 at the last name. For example, with 4 names the steps are 0.25, 0.5, 0.75, 1.
        ++done;
        const zip_int64_t index = zip_name_locate(za, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        // A requested name the archive lacks is skipped without error and is absent from the
        // result.
        if (index < 0)
            continue;
        QFile out;
        // Only the base name is used, so a requested name that has folders still lands directly in
        // folder.
        if (!PrivateFile::open(out, QDir(folder).filePath(QFileInfo(name).fileName())))
            throw Error((out.fileName() + QStringLiteral(": ") + out.errorString()).toStdString());
        QCryptographicHash hash(QCryptographicHash::Sha256);
        readEntry(za, zip_uint64_t(index), [&](const char *data, qint64 size) {
            hash.addData(QByteArrayView(data, size));
            if (out.write(data, size) != size)
                throw Error(out.errorString().toStdString());
        });
        if (!out.flush())
            throw Error(out.errorString().toStdString());
        // The hash covers exactly the bytes written to the file, so the caller can match it
        // against a recorded hash.
        result.insert(name, hash.result());
        if (progress)
            progress(double(done) / names.size());
    }
    return result;
}

QStringList entryNames(const QString &path)
{
    // No password is offered, because names and stat data can be read without decrypting.
    Archive archive = openForReading(path, {});
    QStringList names;
    const zip_int64_t n = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        names << QString::fromUtf8(zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS));
    return names;
}

bool isEncrypted(const QString &path, const QString &name)
{
    Archive archive = openForReading(path, {});
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive.get(), name.toUtf8().constData(), ZIP_FL_ENC_UTF_8, &st) != 0)
        throw Error(archiveError(archive.get()).toStdString());
    // The encryption method counts only when libzip marks it valid in the stat.
    return (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
}

}
