/*
 * Builds, signs, checks and unpacks a package: a zip archive followed by a trailer that holds a
 * marker, a digest of the zip bytes and a digest of the header lines. Packing collects files by
 * mask, writes a fresh zip, stores what did not shrink and appends the trailer last, because the
 * digest covers the final zip bytes. Unpacking and integrity testing check the trailer first and
 * then open the zip part read-only. Packing and unpacking report through itemProgress, which ends
 * the operation with PackerCancelled when a handler asks for it.
 */
#include "TCustomPacker.h"

#include "PackageSignature.h"
#include "PackerCancelled.h"
#include "PackerError.h"
#include "StagedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace {
constexpr int kDeflateLevel = 6;
constexpr qint64 kTrialLimit = 64 * 1024;          // items up to this size are test-compressed first
constexpr qint64 kHeaderLimit = 16 * 1024 * 1024;  // a header is a few lines; refuse absurd ones
constexpr int kFaHidden = 2;                       // attribute filter bit that admits hidden files

QString fileMessage(const char* format, const QString& argument)
{
    return QString::fromUtf8(format).arg(argument);
}

// Length of the zip part: the file without its trailer when it carries one.
qint64 zipPartLength(const QString& path)
{
    QFile file(path);
    const qint64 size = file.size();
    // A file too short for a trailer, or one that cannot be opened, is passed on at its full
    // length, and opening the zip then decides its fate.
    if (size < PackageSignature::TrailerSize || !file.open(QIODevice::ReadOnly))
        return size;
    file.seek(size - PackageSignature::TrailerSize);
    return file.read(8) == PackageSignature::marker() ? size - PackageSignature::TrailerSize : size;
}

// File names as the zip library takes them: UTF-8 on Windows, the file system's encoding elsewhere.
QByteArray zipPath(const QString& path)
{
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

bool hasWildcard(const QString& mask)
{
    return mask.contains(QLatin1Char('*')) || mask.contains(QLatin1Char('?'));
}

bool hasFolderPart(const QString& name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'));
}

// Whether deflating these bytes makes them smaller.
bool shrinks(const QByteArray& data)
{
    if (data.isEmpty())
        return false;
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    // 1000 bytes whose zlib stream takes 1005 count as 999 and so shrink. If the trial itself
    // fails the answer is true: the item is then deflated, and storeWhatDidNotShrink stores it
    // afterwards if that gained nothing.
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                  uLong(data.size()), kDeflateLevel) != Z_OK)
        return true;
    // A zlib stream carries 6 bytes of framing that the zip's raw deflate does not.
    return qint64(size) - 6 < data.size();
}
}

// Opens the archive for the length of one operation when it was closed, and closes it again.
class TCustomPacker::OpenGuard {
public:
    // Only the guard that opened the archive closes it, so guards can be nested and an archive the
    // caller opened stays open. If opening throws, the constructor has not completed and the
    // destructor does not run.
    explicit OpenGuard(TCustomPacker* packer) : m_packer(packer)
    {
        if (!packer->m_zip) {
            packer->openForReading();
            m_opened = true;
        }
    }
    ~OpenGuard()
    {
        if (m_opened)
            m_packer->CloseArchive();
    }

private:
    TCustomPacker* m_packer;
    bool m_opened = false;
};

// A file fed to the zip library while it writes the archive, so that reading it drives the
// progress events and a cancel can stop the write. Exceptions never cross the library: they are
// kept and raised again once zip_close has returned.
struct TCustomPacker::PackSource {
    // Size and time are taken once, here: ZIP_SOURCE_STAT hands them to the library, and the size
    // is also the base of the percentages.
    PackSource(TCustomPacker* owner, int itemIndex, const QString& path) : packer(owner), index(itemIndex), file(path)
    {
        const QFileInfo info(path);
        size = info.size();
        mtime = time_t(info.lastModified().toSecsSinceEpoch());
        zip_error_init(&error);
    }

    TCustomPacker* packer;
    int index;
    QFile file;
    qint64 size = 0;
    qint64 done = 0;
    time_t mtime = 0;
    zip_error_t error;

    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* self = static_cast<PackSource*>(state);
        switch (command) {
        case ZIP_SOURCE_OPEN:
            if (!self->file.open(QIODevice::ReadOnly)) {
                zip_error_set(&self->error, ZIP_ER_OPEN, 0);
                return -1;
            }
            // The count starts over with each opening, so a source that is opened again does not
            // report more than it has read.
            self->done = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const qint64 got = self->file.read(static_cast<char*>(data), qint64(length));
            if (got < 0) {
                zip_error_set(&self->error, ZIP_ER_READ, 0);
                return -1;
            }
            self->done += got;
            try {
                // 1000 of 3000 bytes report 33. An empty file reports 100 at its first read, which
                // also avoids a division by zero.
                const int percent = self->size > 0 ? int(self->done * 100 / self->size) : 100;
                self->packer->itemProgress(self->index, percent);
            } catch (...) {
                self->packer->m_callbackFailure = std::current_exception();
                // This error makes zip_close fail; writeZipPart then finds the kept exception and
                // raises it instead of an error of its own.
                zip_error_set(&self->error, ZIP_ER_CANCELLED, 0);
                return -1;
            }
            return got;
        }
        case ZIP_SOURCE_CLOSE:
            self->file.close();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &self->error);
            if (!st)
                return -1;
            zip_stat_init(st);
            st->size = zip_uint64_t(self->size);
            st->mtime = self->mtime;
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&self->error, data, length);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&self->error);
            // Once the source was created the library owns this object, and it sends
            // ZIP_SOURCE_FREE when the source is released. Deleting the object anywhere else would
            // free it twice.
            delete self;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&self->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    static zip_source_t* create(TCustomPacker* packer, int index, const QString& path)
    {
        auto* self = new PackSource(packer, index, path);
        zip_source_t* source = zip_source_function_create(&PackSource::callback, self, nullptr);
        // Without a source the library will not send ZIP_SOURCE_FREE, so the object is released
        // here. The null result makes addItem report the item.
        if (!source) {
            zip_error_fini(&self->error);
            delete self;
        }
        return source;
    }
};

TCustomPacker::TCustomPacker() = default;

TCustomPacker::~TCustomPacker()
{
    CloseArchive();
}

void TCustomPacker::DoAfterPack()
{
    if (!m_cancel && OnAfterPack)
        OnAfterPack(this);
}

void TCustomPacker::DoAfterUnpack()
{
    if (!m_cancel && OnAfterUnpack)
        OnAfterUnpack(this);
}

void TCustomPacker::SetFileName(const QString& fileName)
{
    // The same name again keeps the archive open and the header lines held; another name drops
    // both, since they belong to the earlier file.
    if (fileName == m_fileName)
        return;
    CloseArchive();
    m_fileName = fileName;
    m_headerRead = false;
    m_header.clear();
}

QString TCustomPacker::FullPath() const
{
    // A bare name lies in the base folder. A name with a folder part, or an empty one, is returned
    // as it stands.
    if (m_fileName.isEmpty() || hasFolderPart(m_fileName))
        return m_fileName;
    return QDir(m_baseDirectory).filePath(m_fileName);
}

QStringList TCustomPacker::Header()
{
    // With the archive closed, the lines last set or read are returned and the file is not
    // touched.
    if (m_zip)
        loadHeader();
    return m_header;
}

void TCustomPacker::SetHeader(const QStringList& lines)
{
    m_header = lines;
    // Marked as read, the caller's lines are not replaced by those of an existing package, and
    // CheckSignature takes its header digest from them. The mark lasts until another file name is
    // set or Unpack reads the header again.
    m_headerRead = true;
}

QString TCustomPacker::ResultMessage(int code) const
{
    switch (code) {
    case HeaderCorrupt:
        return QStringLiteral("[E009] Header corrompido");
    case FileCorrupt:
        return fileMessage("[E002] Arquivo corrompido: %1", m_fileName);
    case FileInvalid:
        return fileMessage("[E001] Arquivo inválido: %1", m_fileName);
    // The other codes, Valid and FileMissing among them, have no text; TestIntegrity throws only
    // for a code that has one.
    default:
        return {};
    }
}

void TCustomPacker::OpenArchive()
{
    if (!m_zip)
        openForReading();
}

void TCustomPacker::openForReading()
{
    if (m_fileName.trimmed().isEmpty())
        throw PackerError(QStringLiteral("[E004] Nenhum arquivo foi definido para esta operação"));
    const QString path = FullPath();
    if (!QFileInfo(path).isFile())
        throw PackerError(fileMessage("[E003] Arquivo não encontrado: %1", m_fileName));

    // Only the zip part goes to the library: the trailer is not part of the zip archive.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_file_create(zipPath(path).constData(), 0,
                                                  zipPartLength(path), &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        // zip_open_from_source takes over the source only when it succeeds, so after a failure the
        // source must be freed here.
        if (source)
            zip_source_free(source);
        throw PackerError(fileMessage("[E016] Não foi possível abrir o arquivo %1", path));
    }
    m_zip = archive;
}

void TCustomPacker::CloseArchive()
{
    if (m_zip) {
        // The archive was opened read-only, so there is nothing to write and discarding just frees
        // it.
        zip_discard(m_zip);
        m_zip = nullptr;
    }
}

void TCustomPacker::requireOpen() const
{
    if (!m_zip)
        throw PackerError(QStringLiteral("[E005] Operação não pode ser executada com um arquivo fechado"));
}

int TCustomPacker::ItemCount()
{
    requireOpen();
    // While Unpack runs, only the tagged items count, which leaves out the header item. At other
    // times every entry counts, the header included.
    if (m_taggedOnly)
        return int(std::count(m_tags.cbegin(), m_tags.cend(), true));
    return int(zip_get_num_entries(m_zip, 0));
}

QString TCustomPacker::itemName(int index) const
{
    // The library guesses the encoding of names not marked as UTF-8 and converts them, so the
    // result can be read as UTF-8. An entry without a name becomes an empty string, which
    // refuseUnsafeName rejects.
    const char* name = zip_get_name(m_zip, zip_uint64_t(index), ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

bool TCustomPacker::isHeaderIndex(int index) const
{
    return itemName(index) == PackageSignature::headerItemName();
}

void TCustomPacker::GetItem(int index, TPackItem& item)
{
    requireOpen();
    // For an index out of range, or an entry the library cannot describe, the caller's item is
    // left unchanged and no error is raised.
    if (index < 0 || index >= zip_get_num_entries(m_zip, 0))
        return;
    zip_stat_t st;
    if (zip_stat_index(m_zip, zip_uint64_t(index), ZIP_FL_ENC_GUESS, &st) < 0)
        return;
    QString stored = QString::fromUtf8(st.name).replace(QLatin1Char('/'), QLatin1Char('\\'));
    // "docs/a.txt" gives the path "docs\" and the name "a.txt". Without a separator lastIndexOf
    // returns -1, so the cut is 0 and the path stays empty.
    const qsizetype cut = stored.lastIndexOf(QLatin1Char('\\')) + 1;
    item.Path = stored.left(cut);
    item.Name = stored.mid(cut);
    item.Size = qint64(st.size);
    // Stored items never grow, but a foreign zip may hold ones that did: the saving is then 0.
    item.Ratio = st.size < 1 ? 0 : quint8(qBound<qint64>(qint64(0), 100 - qint64(st.comp_size * 100 / st.size), qint64(100)));
    item.IsHeader = stored == PackageSignature::headerItemName();
}

void TCustomPacker::loadHeader()
{
    // The header is read at most once until the mark is cleared. A package whose header item is
    // absent or empty leaves m_header as it was and still counts as read.
    if (m_headerRead)
        return;
    OpenGuard guard(this);
    const zip_int64_t index = zip_name_locate(m_zip, PackageSignature::headerItemName().toUtf8().constData(), 0);
    zip_stat_t st;
    if (index >= 0 && zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) == 0 && st.size > 0) {
        // The size comes from the package itself, so it is held against the limit before a buffer
        // of that size is allocated.
        if (st.size > zip_uint64_t(kHeaderLimit))
            throw PackerError(fileMessage("[E014] Não foi possivel processar o item: %1",
                                          PackageSignature::headerItemName()));
        QByteArray text(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t* item = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
        const zip_int64_t got = item ? zip_fread(item, text.data(), st.size) : -1;
        // Closing checks the CRC, and must happen whatever was read.
        const bool closed = item && zip_fclose(item) == 0;
        if (!closed || got != zip_int64_t(st.size))
            throw PackerError(fileMessage("[E014] Não foi possivel processar o item: %1",
                                          PackageSignature::headerItemName()));
        m_header = PackageSignature::headerLines(text);
    }
    m_headerRead = true;
}

// The checks go from the cheap to the costly. A file that is too short or lacks the marker is
// FileInvalid, and zip bytes that do not match their digest are FileCorrupt. Only after that is
// the header loaded, if it is not held already, and its mismatch is HeaderCorrupt.
int TCustomPacker::CheckSignature()
{
    if (m_fileName.trimmed().isEmpty())
        throw PackerError(QStringLiteral("[E004] Nenhum arquivo foi definido para esta operação"));
    QFile file(FullPath());
    if (!file.exists())
        return FileMissing;
    if (!file.open(QIODevice::ReadOnly))
        throw PackerError(fileMessage("[E016] Não foi possível abrir o arquivo %1", FullPath()));
    const qint64 size = file.size();
    if (size < PackageSignature::TrailerSize)
        return FileInvalid;
    const qint64 zipLength = size - PackageSignature::TrailerSize;
    file.seek(zipLength);
    const QByteArray trailer = file.read(PackageSignature::TrailerSize);
    if (trailer.size() != PackageSignature::TrailerSize || !trailer.startsWith(PackageSignature::marker()))
        return FileInvalid;
    const QByteArray fileDigest = PackageSignature::fileDigest(file, zipLength);
    // In the trailer the 8 marker bytes come first, the digest of the zip bytes starts at offset 8
    // and the digest of the header lines at offset 24. PackageSignature::trailer must keep to
    // these offsets.
    if (fileDigest.isEmpty() || fileDigest != trailer.mid(8, PackageSignature::DigestSize))
        return FileCorrupt;
    loadHeader();
    if (PackageSignature::headerDigest(m_header) != trailer.mid(24, PackageSignature::DigestSize))
        return HeaderCorrupt;
    return Valid;
}

QStringList TCustomPacker::collectFiles() const
{
    // Each entry: file mask; exclusion mask; attribute filter. Later masks replace earlier
    // matches of the same name, which keep their place.
    std::vector<QString> names;
    std::map<QString, bool> seen;
    const QDir base(m_baseDirectory);
    for (const QString& entry : m_files) {
        // "*.dat;G*.dat;2" takes the .dat files, hidden ones included, except those whose names
        // start with G. Fields left out are empty, which means no exclusion and an attribute
        // filter of 0.
        const QStringList fields = entry.split(QLatin1Char(';'));
        const QString mask = fields.value(0).trimmed();
        const QString exclusion = fields.value(1).trimmed();
        const int attributes = fields.value(2).trimmed().toInt();
        if (mask.isEmpty())
            continue;
        // Items are stored under bare names, and refuseUnsafeName would reject any other when the
        // package is read back.
        if (hasFolderPart(mask))
            throw PackerError(fileMessage("[E017] Item com nome não permitido: %1", mask));
        // A plain name must exist, or packing stops here. A wildcard that matches nothing adds
        // nothing and raises no error.
        if (!hasWildcard(mask) && !QFileInfo(base.filePath(mask)).isFile())
            throw PackerError(fileMessage("[E011] Arquivo não localizado: %1", base.filePath(mask)));
        QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
        if (attributes & kFaHidden)
            filters |= QDir::Hidden;
        for (const QString& name : base.entryList({mask}, filters, QDir::Name)) {
            if (!exclusion.isEmpty() && QDir::match(exclusion, name))
                continue;
            // This name is reserved for the header item that writeZipPart adds itself; a file of
            // the same name would collide with it.
            if (name == PackageSignature::headerItemName())
                continue;
            if (!seen[name]) {
                seen[name] = true;
                names.push_back(name);
            }
        }
    }
    return QStringList(names.begin(), names.end());
}

void TCustomPacker::Pack()
{
    const bool wasOpen = m_zip != nullptr;
    if (m_fileName.trimmed().isEmpty())
        throw PackerError(QStringLiteral("[E004] Nenhum arquivo foi definido para esta operação"));
    if (m_files.isEmpty())
        throw PackerError(QStringLiteral("[E010] Nenhum item encontrado"));
    // The names are collected before the archive is closed, so a bad mask or a missing file throws
    // while the old package and its open state are still untouched.
    const QStringList names = collectFiles();
    CloseArchive();
    try {
        // The order matters: the second step may rewrite the archive, so signing before it would
        // leave a digest that no longer fits the bytes.
        writeZipPart(names);
        storeWhatDidNotShrink();
        sign();
        m_headerRead = true;
        DoAfterPack();
    } catch (...) {
        // The archive is opened again if it was open before and the file is there. A failure to do
        // so is swallowed, so that the caller receives the exception that stopped the packing.
        if (wasOpen && QFileInfo(FullPath()).isFile()) {
            try {
                openForReading();
            } catch (...) {
            }
        }
        throw;
    }
    if (wasOpen)
        openForReading();
}

void TCustomPacker::writeZipPart(const QStringList& names)
{
    // A fresh archive every time, so that nothing of an earlier content survives. The library
    // writes into a temporary file and renames it only when everything succeeded.
    const QString path = FullPath();
    int errorCode = 0;
    zip_t* archive = zip_open(zipPath(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!archive)
        throw PackerError(fileMessage("[E016] Não foi possível abrir o arquivo %1", path));

    const QDir base(m_baseDirectory);
    // When an item cannot be added, its source still belongs to this code and is freed here.
    // Discarding the archive then drops all the items added so far without writing to the disk.
    auto addItem = [&](const QString& name, zip_source_t* source, bool deflate) {
        const zip_int64_t index = source ? zip_file_add(archive, name.toUtf8().constData(), source,
                                                        ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                                         : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            throw PackerError(fileMessage("[E014] Não foi possivel processar o item: %1", name));
        }
        zip_set_file_compression(archive, zip_uint64_t(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 deflate ? kDeflateLevel : 0);
    };
    for (int i = 0; i < names.size(); ++i) {
        const QString path = base.filePath(names[i]);
        const qint64 size = QFileInfo(path).size();
        // An empty file is stored. One of up to 65536 bytes is compressed on trial, and a larger
        // one is assumed to shrink until storeWhatDidNotShrink has looked at the result. A small
        // file that cannot be opened is added all the same; the failure then shows when zip_close
        // opens its source.
        bool deflate = size > 0;
        if (size > 0 && size <= kTrialLimit) {
            QFile small(path);
            deflate = !small.open(QIODevice::ReadOnly) || shrinks(small.readAll());
        }
        addItem(names[i], PackSource::create(this, i, path), deflate);
    }
    // The header bytes must outlive zip_close, which reads them.
    const QByteArray headerText = PackageSignature::headerText(m_header);
    addItem(PackageSignature::headerItemName(),
            zip_source_buffer(archive, headerText.constData(), zip_uint64_t(headerText.size()), 0),
            shrinks(headerText));

    m_cancel = false;
    m_callbackFailure = nullptr;
    m_packNames = names;
    // The header goes in last, so its index equals names.size(), and it counts as an item of its
    // own: with fourteen files it has index 14 and the progress is spread over 15 items.
    m_packNames << PackageSignature::headerItemName();
    startOperation(int(m_packNames.size()));
    if (OnBeforePack)
        OnBeforePack(this);
    // The work happens here: the library opens each source, compresses it and writes the archive,
    // and the progress events fire from inside this call. Until now the items were only
    // registered.
    if (zip_close(archive) < 0) {
        // A failed zip_close leaves the archive allocated, so it must still be discarded.
        zip_discard(archive);
        m_running = false;
        // An exception kept by the PackSource callback comes first, as it is the real cause, such
        // as a cancel. Otherwise the error names the item being processed, or the package when no
        // item had reported progress yet.
        if (m_callbackFailure)
            std::rethrow_exception(std::exchange(m_callbackFailure, nullptr));
        if (m_currentItem.isEmpty())
            throw PackerError(fileMessage("[E016] Não foi possível abrir o arquivo %1", path));
        throw PackerError(fileMessage("[E014] Não foi possivel processar o item: %1", m_currentItem));
    }
    // The header is read from memory and reports no progress by itself. This call closes the last
    // file's report and then gives the header its 100 %.
    itemDone(int(names.size()));
    endOperation();
}

void TCustomPacker::storeWhatDidNotShrink()
{
    // Large items are only known not to shrink once deflated; those are stored in a second pass,
    // which copies the other items as they are.
    int errorCode = 0;
    zip_t* archive = zip_open(zipPath(FullPath()).constData(), 0, &errorCode);
    if (!archive)
        throw PackerError(fileMessage("[E016] Não foi possível abrir o arquivo %1", FullPath()));
    bool changed = false;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) == 0 && st.comp_method != ZIP_CM_STORE
            && st.comp_size >= st.size) {
            zip_set_file_compression(archive, zip_uint64_t(i), ZIP_CM_STORE, 0);
            changed = true;
        }
    }
    // With nothing to change, discarding leaves the file as the first pass wrote it and saves a
    // rewrite.
    if (!changed) {
        zip_discard(archive);
        return;
    }
    if (zip_close(archive) < 0) {
        zip_discard(archive);
        throw PackerError(fileMessage("[E016] Não foi possível abrir o arquivo %1", FullPath()));
    }
}

void TCustomPacker::sign()
{
    // The archive has just been written by the library and carries no trailer yet.
    QFile file(FullPath());
    if (!file.open(QIODevice::ReadWrite))
        throw PackerError(fileMessage("[E016] Não foi possível abrir o arquivo %1", FullPath()));
    // This is the length of the zip part, so the digest covers all bytes up to here and the
    // trailer starts exactly behind them. Computing the digest moves the file position, hence the
    // seek before the write.
    const qint64 length = file.size();
    const QByteArray fileDigest = PackageSignature::fileDigest(file, length);
    if (fileDigest.isEmpty() || !file.seek(length))
        throw PackerError(fileMessage("[E016] Não foi possível abrir o arquivo %1", FullPath()));
    const QByteArray trailer = PackageSignature::trailer(fileDigest, PackageSignature::headerDigest(m_header));
    // write may only fill the buffer of QFile, so a full disk can show up as late as the flush;
    // both results are checked.
    if (file.write(trailer) != trailer.size() || !file.flush())
        throw PackerError(fileMessage("[E016] Não foi possível abrir o arquivo %1", FullPath()));
}

void TCustomPacker::UnpackAll()
{
    Unpack(-1);
}

void TCustomPacker::Unpack(int index)
{
    // The signature comes first: a file that is no package is reported as such, not as a zip
    // archive the library cannot open.
    const int code = CheckSignature();
    // FileMissing passes on purpose: the guard below opens the file and raises the message for one
    // that was not found.
    if (code == HeaderCorrupt || code == FileCorrupt || code == FileInvalid)
        throw PackerError(ResultMessage(code));
    OpenGuard guard(this);
    const int count = int(zip_get_num_entries(m_zip, 0));
    if (index < -1 || index >= count)
        throw PackerError(QStringLiteral("Indice fora de faixa"));

    // The header item describes the package; it never lands on disk.
    m_tags.fill(false, count);
    // With index -1 every item but the header is tagged. The header's own index tags nothing, so
    // that call extracts no item.
    for (int i = 0; i < count; ++i)
        m_tags[i] = (index == -1 || i == index) && !isHeaderIndex(i);
    // All tagged names are checked before the first item is extracted, so a single refused name
    // leaves the folder unchanged.
    for (int i = 0; i < count; ++i) {
        if (m_tags[i])
            refuseUnsafeName(i);
    }

    m_taggedOnly = true;
    m_cancel = false;
    try {
        startOperation(ItemCount());
        if (OnBeforeUnpack)
            OnBeforeUnpack(this);
        extractTagged();
        endOperation();
        // The header is read again from the package, so that lines put in by SetHeader give way to
        // those the package holds.
        m_headerRead = false;
        loadHeader();
    } catch (...) {
        m_taggedOnly = false;
        m_running = false;
        throw;
    }
    m_taggedOnly = false;
    // The guard is still in scope, so the handler finds the archive open, and ItemCount counts all
    // entries again.
    DoAfterUnpack();
}

void TCustomPacker::refuseUnsafeName(int index) const
{
    // Someone else's package must not write outside the base folder: only bare file names.
    const QString name = itemName(index);
    // An empty name would resolve to the base folder itself. A colon can name a drive or a file
    // stream on Windows, as in "C:a.dat".
    const bool unsafe = name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
                        || hasFolderPart(name) || name.contains(QLatin1Char(':'))
                        || name.contains(QChar(0));
    if (unsafe)
        throw PackerError(fileMessage("[E017] Item com nome não permitido: %1", name));
}

void TCustomPacker::extractTagged()
{
    // Every item goes to a temporary file beside its target first; the targets are replaced only
    // when all items were read, so a damaged or cancelled package leaves the folder as it was.
    const QDir base(m_baseDirectory);
    if (!base.exists() && !QDir().mkpath(m_baseDirectory))
        throw PackerError(QStringLiteral("[E007] Pasta base de trabalho inexistente"));
    // If an item fails or the user cancels, the exception destroys this object, whose destructor
    // removes the temporary files written so far.
    StagedFiles staged;
    for (int i = 0; i < m_tags.size(); ++i) {
        if (!m_tags[i])
            continue;
        const QString name = itemName(i);
        const QString temporary = staged.stage(base.filePath(name));
        if (temporary.isEmpty())
            throw PackerError(fileMessage("[E014] Não foi possivel processar o item: %1", name));
        extractItem(i, temporary);
    }
    // The last item's 100 % report comes before the commit, so a cancel from its handler still
    // finds every target untouched.
    finishCurrentItem();
    QString failed;
    if (!staged.commit(failed))
        throw PackerError(fileMessage("[E014] Não foi possivel processar o item: %1", QFileInfo(failed).fileName()));
}

// Streams one item in blocks to `take`, which stops the reading by returning false. The result is
// true only if every block was taken, the CRC matched and the byte count equals the stated size.
// extractItem and sameAsFile both rely on this to detect damage.
bool TCustomPacker::readItem(int index, const std::function<bool(const char*, qint64)>& take,
                             const std::function<void(quint64, quint64)>& progress) const
{
    zip_stat_t st;
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) < 0)
        return false;
    if (progress)
        progress(0, st.size);   // may cancel: before the item is opened
    zip_file_t* item = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!item)
        return false;
    // An item of 100 bytes gets a buffer of 100, one of 200000 a buffer of 65536. The lower bound
    // of 1 lets an empty item make the read that returns 0 and ends the loop.
    QByteArray block(qsizetype(qBound<zip_uint64_t>(1, st.size, 1 << 16)), Qt::Uninitialized);
    zip_uint64_t done = 0;
    bool taken = true;
    try {
        for (;;) {
            const zip_int64_t got = zip_fread(item, block.data(), zip_uint64_t(block.size()));
            if (got <= 0) {
                taken = got == 0;
                break;
            }
            if (!take(block.constData(), got)) {
                taken = false;
                break;
            }
            done += zip_uint64_t(got);
            if (progress)
                progress(done, st.size);
        }
    } catch (...) {
        // A cancel from the progress handler arrives here as an exception. The item has to be
        // closed before it travels on, and the CRC of a half-read item means nothing.
        zip_fclose(item);
        throw;
    }
    // Closing checks the CRC of what was read.
    const bool closed = zip_fclose(item) == 0;
    return taken && closed && done == st.size;
}

void TCustomPacker::extractItem(int index, const QString& target)
{
    const QString name = itemName(index);
    QFile out(target);
    // The target is the staged temporary file. Flushing is part of the condition because buffered
    // data may fail to reach the file only then.
    const bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && readItem(
            index, [&out](const char* data, qint64 size) { return out.write(data, size) == size; },
            [this, index](quint64 done, quint64 size) {
                // The cap keeps the percentage within 100 if more bytes arrive than the item's
                // stated size. An empty item reports 0 here, and finishCurrentItem adds its 100.
                itemProgress(index, size > 0 ? int(qMin<quint64>(done * 100 / size, 100)) : 0);
            })
        && out.flush();
    if (!written)
        throw PackerError(fileMessage("[E014] Não foi possivel processar o item: %1", name));
}

int TCustomPacker::TestIntegrity(bool silent)
{
    if (m_tempDirectory.isEmpty() || !QDir(m_tempDirectory).exists())
        throw PackerError(QStringLiteral("[E006] Pasta temporaria de trabalho inexistente"));
    if (m_baseDirectory.isEmpty() || !QDir(m_baseDirectory).exists())
        throw PackerError(QStringLiteral("[E007] Pasta base de trabalho inexistente"));

    // As in the unpack operations, the signature is checked before the zip part is opened.
    int result = CheckSignature();
    if (result == FileMissing || result == Valid) {
        OpenGuard guard(this);   // a missing file raises its message here
        result = compareItems();
    }
    // Silent mode holds back only the result codes, which the caller then gets as the return
    // value; a missing file or a refused item name still throws.
    if (!silent && result != Valid && !ResultMessage(result).isEmpty())
        throw PackerError(ResultMessage(result));
    return result;
}

int TCustomPacker::compareItems()
{
    const int count = int(zip_get_num_entries(m_zip, 0));
    if (count == 0)
        throw PackerError(QStringLiteral("[E010] Nenhum item encontrado"));
    const QDir base(m_baseDirectory);
    // Names first, then the presence of each file, then the contents: what can be found out
    // cheaply is reported before any item is read through.
    for (int i = 0; i < count; ++i) {
        if (!isHeaderIndex(i))
            refuseUnsafeName(i);
    }
    for (int i = 0; i < count; ++i) {
        const QString file = base.filePath(itemName(i));
        if (!isHeaderIndex(i) && !QFileInfo(file).isFile())
            throw PackerError(fileMessage("[E011] Arquivo não localizado: %1", file));
    }
    for (int i = 0; i < count; ++i) {
        // Read back in memory: a compare file would stay behind in the folder if the program were killed.
        if (!isHeaderIndex(i) && !sameAsFile(i, base.filePath(itemName(i))))
            return FileCorrupt;
        bool cancel = false;
        // The header item counts in the percentage although it is not compared: with 15 entries
        // the first one reports 6 and the last one 100.
        if (OnIntegrity)
            OnIntegrity(this, quint8((i + 1) * 100 / count), cancel);
        if (cancel)
            throw PackerCancelled();
    }
    return Valid;
}

bool TCustomPacker::sameAsFile(int index, const QString& path) const
{
    zip_stat_t st;
    QFile file(path);
    // Differing sizes settle the matter without reading. Equal sizes also mean that no rest of the
    // file can go unnoticed once readItem has delivered the whole item.
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) < 0 || !file.open(QIODevice::ReadOnly)
        || zip_uint64_t(file.size()) != st.size)
        return false;
    QByteArray fromFile;
    // The file is read in step with the item's blocks. readItem also returns false for a damaged
    // item, so such an item counts as different and compareItems reports FileCorrupt.
    return readItem(index, [&](const char* data, qint64 size) {
        fromFile.resize(size);
        return file.read(fromFile.data(), size) == size && memcmp(data, fromFile.constData(), size_t(size)) == 0;
    });
}

void TCustomPacker::startOperation(int items)
{
    m_running = true;
    // Unpack may have tagged nothing; the minimum of 1 keeps the overall percentage from dividing
    // by zero.
    m_itemsAtStart = qMax(items, 1);
    m_itemsDone = 0;
    m_currentIndex = -1;
    m_currentItem.clear();
    m_lastItemPercent = -1;
    m_lastOverallPercent = 0;
}

void TCustomPacker::itemProgress(int index, int percent)
{
    // Reports that arrive after the operation ended or was cancelled are ignored.
    if (!m_running || index < 0)
        return;
    // A new index is the sign that the previous item is complete, so that one is closed first and
    // counted as done.
    if (index != m_currentIndex) {
        finishCurrentItem();
        m_currentIndex = index;
        // Unpacking has the archive open in m_zip. Pack has closed it, so the name comes from the
        // list being packed.
        m_currentItem = m_zip ? itemName(index) : m_packNames.value(index);
        m_lastItemPercent = -1;
    }
    // Many small blocks can give the same percentage; the handlers hear of each value once in a
    // row.
    if (percent == m_lastItemPercent || (!OnProgress && !OnProgressItem))
        return;
    m_lastItemPercent = percent;
    bool cancel = false;
    if (OnProgressItem)
        OnProgressItem(this, index, quint8(percent), cancel);
    // The third of four items at 50 % gives (50 + 2 * 100) / 4 = 62 overall. If the item handler
    // has already cancelled, this one is not called.
    if (!cancel && OnProgress)
        OnProgress(this, index, quint8(qMin(100, (percent + m_itemsDone * 100) / m_itemsAtStart)), cancel);
    if (cancel)
        cancelOperation();
}

void TCustomPacker::itemDone(int index)
{
    itemProgress(index, 100);
    finishCurrentItem();
}

void TCustomPacker::finishCurrentItem()
{
    // Every item ends with a 100 % report before the next one starts.
    if (!m_running || m_currentIndex < 0)
        return;
    // The index is still the current one, so itemProgress does not come back into this method. It
    // may throw if the handler cancels, and the item is then not counted.
    if (m_lastItemPercent != 100)
        itemProgress(m_currentIndex, 100);
    ++m_itemsDone;
    m_lastOverallPercent = qMin(100, m_itemsDone * 100 / m_itemsAtStart);
    m_currentIndex = -1;
    m_lastItemPercent = -1;
}

void TCustomPacker::endOperation()
{
    m_running = false;
}

void TCustomPacker::cancelOperation()
{
    m_cancel = true;
    // Cleared before the handler runs, so that progress reported from within it is ignored. The
    // exception raised below ends the operation; inside zip_close the PackSource callback catches
    // and keeps it.
    m_running = false;
    if (OnCancel)
        OnCancel(this);
    throw PackerCancelled();
}
