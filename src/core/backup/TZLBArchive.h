#pragma once

#include "ZlbArchiveEntry.h"
#include "ZlbArchiveTrailer.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QFile;

enum TFileCompressionLevel { fcNone = 0, fcFastest = 1, fcDefault = 2, fcMaximum = 3 };

// The backup archive: the members' data (each a zlib stream, or raw when compression does not
// shrink it), a zlib-compressed registry of 532-byte entries and a 36-byte trailer whose CRC-32
// covers everything before it. Failures raise ArchiveError with an English message.
class TZLBArchive {
public:
    using TReplaceFileEvent = std::function<void(const QString& fileName, bool& replace)>;
    using TFileExtractedEvent = std::function<void(const QString& fileName)>;
    using TNotifyEvent = std::function<void(TZLBArchive* sender)>;
    using TErrorLogEvent = std::function<void(const QString& msg)>;
    using TProgressEvent = std::function<void(const QString& msg, int percentage)>;

    TZLBArchive();
    virtual ~TZLBArchive();
    TZLBArchive(const TZLBArchive&) = delete;
    TZLBArchive& operator=(const TZLBArchive&) = delete;

    bool Open(const QString& archivePath);
    void New(const QString& archivePath);
    void Add(const QString& sourcePath);
    void ExtractAll(const QString& folder);
    void Close();
    int Count() const;
    ZlbArchiveEntry Entry(int index) const;
    int Find(const QString& memberPath) const;
    QString FileName() const { return m_path; }

    TFileCompressionLevel CompressionLevel() const { return m_level; }
    void SetCompressionLevel(TFileCompressionLevel level) { m_level = level; }
    bool ExtractWithPath() const { return m_extractWithPath; }
    void SetExtractWithPath(bool on) { m_extractWithPath = on; }
    bool CheckCRC() const { return m_checkCrc; }
    void SetCheckCRC(bool on) { m_checkCrc = on; }
    bool SavePaths() const { return m_savePaths; }
    void SetSavePaths(bool on) { m_savePaths = on; }
    bool RecursePaths() const { return m_recursePaths; }
    void SetRecursePaths(bool on) { m_recursePaths = on; }

    TReplaceFileEvent OnReplaceFile;
    TFileExtractedEvent OnFileExtracted;
    TNotifyEvent OnArchiveOpened;
    TFileExtractedEvent OnStreamExtracted;   // declared for callers; no operation here raises it
    TErrorLogEvent OnErrorLogged;            // declared for callers; no operation here raises it
    TProgressEvent OnProgress;

    // The folder of a source path as stored with SavePaths: backslashes, trailing backslash, no drive.
    static QString StoredFolder(const QString& sourcePath);

protected:
    // A new, empty file for the archive being rewritten. It is created beside the archive so that
    // the finished copy replaces the archive by a rename.
    virtual QString MakeTempFileName();
    // The files of a folder (and, with RecursePaths, of its subfolders; with SavePaths, their names too).
    virtual void ListFolder(const QString& folder, QStringList& files);

private:
    void readRegistry(QFile& file);
    void appendMember(QFile& source, QFile& target, ZlbArchiveEntry& entry, quint32& crc);
    void writeRegistryAndTrailer(QFile& target, const QVector<ZlbArchiveEntry>& entries, quint32 crc);
    quint32 extractMember(QFile& archive, int index, QFile& target);
    void refuseUnsafeEntry(int index) const;
    static QStringList makeFolder(const QString& folder);
    int zlibLevel() const;
    void progress(const QString& message, qint64 done, qint64 total);
    void idle();

    QString m_path;
    bool m_new = false;
    ZlbArchiveTrailer m_trailer;
    QVector<ZlbArchiveEntry> m_entries;

    TFileCompressionLevel m_level = fcDefault;
    bool m_extractWithPath = false;
    bool m_checkCrc = false;
    bool m_savePaths = false;
    bool m_recursePaths = false;

    QString m_progressMessage;
    int m_lastPercentage = -1;
};
